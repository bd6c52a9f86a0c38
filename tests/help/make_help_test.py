"""The help generator, tools/make-help.py, run as the build runs it: on a small
source in a scratch folder, its RTF and HTML read back."""

import struct
import subprocess
import sys
import tempfile
import unittest
import zlib
from pathlib import Path

GENERATOR = Path(__file__).resolve().parents[2] / "tools" / "make-help.py"


def png(width, height):
    """A grey picture of the given size."""

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    rows = b"".join(b"\0" + b"\x80" * (3 * width) for _ in range(height))
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
        + chunk(b"IDAT", zlib.compress(rows))
        + chunk(b"IEND", b"")
    )


class Generated:
    def __init__(self, result, folder):
        self.status = result.returncode
        self.error = result.stderr
        out = folder / "out"
        self.rtf = (out / "Doc.doc").read_bytes().decode("ascii") if self.status == 0 else ""
        self.html = (out / "Doc.html").read_bytes().decode("utf-8") if self.status == 0 else ""
        self.out = out


class MakeHelpTest(unittest.TestCase):
    def generate(self, source, pictures=None):
        folder = Path(self.scratch.name)
        for name, data in (pictures or {}).items():
            (folder / name).parent.mkdir(parents=True, exist_ok=True)
            (folder / name).write_bytes(data)
        (folder / "help.txt").write_text(source, encoding="utf-8")
        result = subprocess.run(
            [sys.executable, str(GENERATOR), str(folder / "help.txt"), str(folder / "out"), "Doc"],
            capture_output=True,
            text=True,
        )
        return Generated(result, folder)

    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.scratch.cleanup()

    def test_text_is_escaped_for_each_form(self):
        doc = self.generate('@title T\n\nBraces {a}, a \\ slash, <b> & "c", caf\u00e9.\n')
        self.assertEqual(doc.status, 0, doc.error)
        self.assertIn('Braces \\{a\\}, a \\\\ slash, <b> & "c", caf\\u233?.\\par', doc.rtf)
        self.assertIn('<p>Braces {a}, a \\ slash, &lt;b&gt; &amp; "c", caf\u00e9.</p>', doc.html)

    def test_blocks_and_lists(self):
        cases = [
            # source lines, what the RTF holds, what the HTML holds
            (
                "A paragraph\nover two lines.\n- an item right after it\n",
                ["\\pard\\sa120 A paragraph over two lines.\\par",
                 "\\pard\\li360\\fi-240\\sa60 \\bullet  an item right after it\\par"],
                "<p>A paragraph over two lines.</p>\r\n<ul>\r\n<li>an item right after it</li>\r\n</ul>",
            ),
            (
                "- one\n  continued\n- two\n\nAfter.\n",
                ["\\bullet  one continued\\par", "\\bullet  two\\par"],
                "<ul>\r\n<li>one continued</li>\r\n<li>two</li>\r\n</ul>\r\n<p>After.</p>",
            ),
            (
                "1. first\n\n10. tenth\n- an item\n",
                ["\\pard\\li360\\fi-360\\sa60 1.\\tab first\\par", "10.\\tab tenth\\par"],
                '<table cellspacing="0" cellpadding="2">\r\n'
                '<tr><td valign="top" align="right">1.</td><td>first</td></tr>\r\n'
                '<tr><td valign="top" align="right">10.</td><td>tenth</td></tr>\r\n'
                "</table>\r\n<ul>\r\n<li>an item</li>\r\n</ul>",
            ),
            (
                "= Title\n\n=== Inside\n",
                ["\\pard\\sb0\\sa240\\b\\fs32 Title\\b0\\fs20\\par", "\\pard\\sb180\\sa60\\b Inside\\b0\\par"],
                "<h1>Title</h1>\r\n<h3>Inside</h3>",
            ),
        ]
        for source, rtf_parts, html_part in cases:
            with self.subTest(source=source):
                doc = self.generate("@title T\n\n" + source)
                self.assertEqual(doc.status, 0, doc.error)
                for part in rtf_parts:
                    self.assertIn(part, doc.rtf)
                self.assertIn(html_part, doc.html)

    def test_chapters_are_linked_from_the_contents_before_the_first(self):
        doc = self.generate(
            "@title T\n\n= Title\n\nIntro.\n\n== First steps {#start}\n\nText.\n\n== More, and more\n"
        )
        self.assertEqual(doc.status, 0, doc.error)
        contents = doc.html.index('<li><a href="#start">First steps</a></li>')
        self.assertLess(doc.html.index("<p>Intro.</p>"), contents)
        self.assertLess(contents, doc.html.index('<h2 id="start"><a name="start"></a>First steps</h2>'))
        self.assertIn('<a href="#more-and-more">More, and more</a>', doc.html)
        self.assertIn('<a name="more-and-more"></a>', doc.html)
        self.assertIn("\\pard\\sb240\\sa120\\b\\fs26 First steps\\b0\\fs20\\par", doc.rtf)

    def test_pictures_are_embedded_in_the_rtf_and_copied_beside_the_html(self):
        small, wide = png(4, 2), png(1200, 30)
        doc = self.generate(
            "@title T\n\n! images/small.png | A <small> one.\n\n! images/wide.png | Wide.\n",
            {"images/small.png": small, "images/wide.png": wide},
        )
        self.assertEqual(doc.status, 0, doc.error)
        # The picture's bytes in hexadecimal, in lines the group may break anywhere.
        start = doc.rtf.index("{\\pict\\pngblip\\picw4\\pich2\\picwgoal60\\pichgoal30\r\n")
        group = doc.rtf[start : doc.rtf.index("}", start) + 1]
        self.assertEqual(group.split("\r\n", 1)[1].replace("\r\n", ""), small.hex() + "}")
        # 1200 pixels would be wider than a page: shrunk to 9000 twips, in proportion.
        self.assertIn("\\picw1200\\pich30\\picwgoal9000\\pichgoal225\r\n", doc.rtf)
        self.assertIn("\\pard\\qc\\sa180\\i A <small> one.\\i0\\par", doc.rtf)
        self.assertIn(
            '<img src="images/small.png" width="4" height="2" alt="A &lt;small&gt; one.">'
            "<br><i>A &lt;small&gt; one.</i>",
            doc.html,
        )
        self.assertEqual((doc.out / "images" / "small.png").read_bytes(), small)
        self.assertEqual((doc.out / "images" / "wide.png").read_bytes(), wide)

    def test_a_faulty_source_makes_nothing_and_says_where(self):
        cases = [
            ("Text without a title.\n", "no @title"),
            ("@title T\n\n  indented first\n", "line 3: an indented line continues no block"),
            ("@title T\n\n== A\n\n== A\n", "line 5: a second chapter with the anchor a"),
            ("@title T\n\n=== B {#b}\n", "line 3: only chapters have anchors"),
            ("@title T\n\n!images/x.png\n", "line 3: a picture is written"),
            ("@title T\n\n! images/none.png | Gone.\n", "none.png is missing"),
            ("@title T\n\n! ../x.png | Out.\n", "lies outside the source's folder"),
            ("@title T\n\n! images/text.png | Not one.\n", "is no PNG picture"),
        ]
        for source, message in cases:
            with self.subTest(source=source):
                doc = self.generate(source, {"images/text.png": b"not a picture"})
                self.assertEqual(doc.status, 1)
                self.assertIn(message, doc.error)
                self.assertFalse((doc.out / "Doc.doc").exists())


if __name__ == "__main__":
    unittest.main()
