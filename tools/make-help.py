#!/usr/bin/env python3
"""make-help.py SOURCE OUTDIR NAME: makes the help document in its two forms
from one source: OUTDIR/NAME.doc (RTF, for a word processor) and
OUTDIR/NAME.html (for Orvane's help window), and copies the pictures that the
source shows into OUTDIR beside them, under the same relative paths.

The source is plain UTF-8 text, one block after another; a blank line ends a
block, and a line that starts with blanks continues the block above it.

    % a comment                     left out of both forms
    @title TEXT                     the document's title in its properties
    = TEXT                          the heading of the document
    == TEXT {#anchor}               a chapter; the anchor is what links and the
                                    help window jump to (made from the text
                                    when not given)
    === TEXT                        a heading inside a chapter
    - TEXT                          an item of a list
    1. TEXT                         a numbered step, with its number as written
    ! PATH | CAPTION                a picture (PNG), with its caption
    TEXT                            a paragraph

The HTML form starts with a list of the chapters, linked to them. Both forms
are written with CR LF, like every file of Orvane.
"""

import html
import re
import shutil
import struct
import sys
from pathlib import Path

# A picture wider than this (in twips, 1/1440 inch) is shrunk to fit the
# text width of a page with the word processor's usual margins.
MAX_PICTURE_TWIPS = 9000
TWIPS_PER_PIXEL = 15  # at 96 pixels per inch


class HelpError(Exception):
    pass


def slug(text):
    return re.sub(r"[^a-z0-9]+", "-", text.lower()).strip("-")


def parse(lines):
    """The blocks of the source: a list of (kind, fields) in their order."""
    blocks = []
    title = None
    anchors = set()
    current = None  # the block that following lines continue
    for number, raw in enumerate(lines, 1):
        line = raw.rstrip()
        where = f"line {number}"
        if line.startswith("%"):
            continue
        if not line:
            current = None
            continue
        if line[0].isspace():
            if current is None:
                raise HelpError(f"{where}: an indented line continues no block")
            current["text"] += " " + line.strip()
            continue
        if (
            current is not None
            and current["kind"] == "paragraph"
            and not re.match(r"(=|!|@|- |\d+\. )", line)
        ):
            current["text"] += " " + line
            continue
        current = None
        if line.startswith("@title "):
            title = line[len("@title ") :].strip()
            continue
        match = re.match(r"(={1,3}) (.*?)(?: \{#([a-z0-9-]+)\})?$", line)
        if match:
            level = len(match.group(1))
            block = {"kind": f"heading{level}", "text": match.group(2)}
            if level == 2:
                anchor = match.group(3) or slug(match.group(2))
                if anchor in anchors:
                    raise HelpError(f"{where}: a second chapter with the anchor {anchor}")
                anchors.add(anchor)
                block["anchor"] = anchor
            elif match.group(3):
                raise HelpError(f"{where}: only chapters have anchors")
            blocks.append(block)
            continue
        match = re.match(r"! (\S+) \| (.+)$", line)
        if match:
            blocks.append({"kind": "picture", "path": match.group(1), "text": match.group(2)})
            continue
        if line.startswith("!"):
            raise HelpError(f"{where}: a picture is written '! PATH | CAPTION'")
        match = re.match(r"- (.+)$", line)
        if match:
            current = {"kind": "item", "text": match.group(1)}
            blocks.append(current)
            continue
        match = re.match(r"(\d+)\. (.+)$", line)
        if match:
            current = {"kind": "step", "number": match.group(1), "text": match.group(2)}
            blocks.append(current)
            continue
        current = {"kind": "paragraph", "text": line}
        blocks.append(current)
    if title is None:
        raise HelpError("the source has no @title line")
    return title, blocks


def png_size(path):
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise HelpError(f"{path} is no PNG picture")
    width, height = struct.unpack(">II", data[16:24])
    return data, width, height


def rtf_text(text):
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 128:
            out.append(ch)
        else:
            # RTF's \u takes a signed 16-bit number; '?' stands in for
            # readers that do not know it.
            code = ord(ch)
            if code > 0xFFFF:
                raise HelpError(f"the character {ch!r} cannot be written in RTF")
            out.append(f"\\u{code - 0x10000 if code > 0x7FFF else code}?")
    return "".join(out)


def rtf_picture(data, width, height):
    goal_width = width * TWIPS_PER_PIXEL
    goal_height = height * TWIPS_PER_PIXEL
    if goal_width > MAX_PICTURE_TWIPS:
        goal_height = goal_height * MAX_PICTURE_TWIPS // goal_width
        goal_width = MAX_PICTURE_TWIPS
    hexdata = data.hex()
    rows = [hexdata[i : i + 128] for i in range(0, len(hexdata), 128)]
    return (
        f"{{\\pict\\pngblip\\picw{width}\\pich{height}"
        f"\\picwgoal{goal_width}\\pichgoal{goal_height}\r\n" + "\r\n".join(rows) + "}"
    )


def write_rtf(title, blocks, pictures):
    out = [
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}",
        f"{{\\info{{\\title {rtf_text(title)}}}}}",
        "\\fs20",
    ]
    for block in blocks:
        text = rtf_text(block["text"])
        kind = block["kind"]
        if kind == "heading1":
            out.append(f"\\pard\\sb0\\sa240\\b\\fs32 {text}\\b0\\fs20\\par")
        elif kind == "heading2":
            out.append(f"\\pard\\sb240\\sa120\\b\\fs26 {text}\\b0\\fs20\\par")
        elif kind == "heading3":
            out.append(f"\\pard\\sb180\\sa60\\b {text}\\b0\\par")
        elif kind == "item":
            out.append(f"\\pard\\li360\\fi-240\\sa60 \\bullet  {text}\\par")
        elif kind == "step":
            out.append(f"\\pard\\li360\\fi-360\\sa60 {block['number']}.\\tab {text}\\par")
        elif kind == "picture":
            out.append(f"\\pard\\qc\\sb120\\sa60 {rtf_picture(*pictures[block['path']])}\\par")
            out.append(f"\\pard\\qc\\sa180\\i {text}\\i0\\par")
        else:
            out.append(f"\\pard\\sa120 {text}\\par")
    out.append("}")
    return "\r\n".join(out) + "\r\n"


def write_html(title, blocks, pictures):
    out = [
        "<!DOCTYPE html>",
        "<html>",
        "<head>",
        '<meta charset="utf-8">',
        f"<title>{html.escape(title)}</title>",
        "</head>",
        "<body>",
    ]
    chapters = [b for b in blocks if b["kind"] == "heading2"]
    contents_written = False
    # The tag of the list that is open, if any. Steps are numbered by hand in
    # a table: a list would number each run of steps from 1 again, as Qt's
    # rich text knows no start number.
    open_list = None
    for block in blocks:
        kind = block["kind"]
        list_kind = {"item": "ul", "step": "table"}.get(kind)
        if open_list and open_list != list_kind:
            out.append(f"</{open_list}>")
            open_list = None
        if kind == "heading2" and not contents_written and chapters:
            out.append("<ul>")
            for chapter in chapters:
                out.append(
                    f'<li><a href="#{chapter["anchor"]}">{html.escape(chapter["text"])}</a></li>'
                )
            out.append("</ul>")
            contents_written = True
        text = html.escape(block["text"], quote=False)
        if list_kind and not open_list:
            out.append("<ul>" if list_kind == "ul" else '<table cellspacing="0" cellpadding="2">')
            open_list = list_kind
        if kind == "heading1":
            out.append(f"<h1>{text}</h1>")
        elif kind == "heading2":
            anchor = block["anchor"]
            out.append(f'<h2 id="{anchor}"><a name="{anchor}"></a>{text}</h2>')
        elif kind == "heading3":
            out.append(f"<h3>{text}</h3>")
        elif kind == "item":
            out.append(f"<li>{text}</li>")
        elif kind == "step":
            out.append(f'<tr><td valign="top" align="right">{block["number"]}.</td><td>{text}</td></tr>')
        elif kind == "picture":
            _, width, height = pictures[block["path"]]
            source = html.escape(block["path"])
            out.append(
                f'<p align="center"><img src="{source}" width="{width}" height="{height}" '
                f'alt="{html.escape(block["text"])}"><br><i>{text}</i></p>'
            )
        else:
            out.append(f"<p>{text}</p>")
    if open_list:
        out.append(f"</{open_list}>")
    out += ["</body>", "</html>"]
    return "\r\n".join(out) + "\r\n"


def main(argv):
    if len(argv) != 4:
        print("usage: make-help.py SOURCE OUTDIR NAME", file=sys.stderr)
        return 2
    source, outdir, name = Path(argv[1]), Path(argv[2]), argv[3]
    try:
        title, blocks = parse(source.read_text(encoding="utf-8").splitlines())
        pictures = {}
        for block in blocks:
            if block["kind"] != "picture":
                continue
            relative = Path(block["path"])
            if relative.is_absolute() or ".." in relative.parts:
                raise HelpError(f"the picture {relative} lies outside the source's folder")
            picture = source.parent / relative
            if not picture.is_file():
                raise HelpError(f"the picture {picture} is missing")
            pictures[block["path"]] = png_size(picture)
        outdir.mkdir(parents=True, exist_ok=True)
        (outdir / f"{name}.doc").write_bytes(write_rtf(title, blocks, pictures).encode("ascii"))
        (outdir / f"{name}.html").write_bytes(write_html(title, blocks, pictures).encode("utf-8"))
        for path in pictures:
            target = outdir / path
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(source.parent / path, target)
    except (HelpError, OSError) as error:
        print(f"make-help.py: {source}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
