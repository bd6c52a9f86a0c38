#pragma once
// A script of reads to run on two text readers and compare: each step's
// outcome as text, so that a value, a line, a count or an error message
// with the file it names all compare the same way.

#include "model/InOutError.h"
#include "model/TextReader.h"

#include <cstdio>
#include <string>

namespace orvane::testing {

enum class TReadOp {
  Integer,
  Real,
  SkipLine,
  SeekEof,
  AtEnd,
  ReadLine,
  ReadLineView,
  CountRecords,
  Rewind,
};
inline constexpr int kReadOpCount = 9;

// An error is part of the outcome: the script goes on after it, as a caller
// that catches it might.
inline std::string ReadStep(TTextReader& in, TReadOp op) {
  try {
    switch (op) {
    case TReadOp::Integer:
      return "I " + std::to_string(in.ReadInteger());
    case TReadOp::Real: {
      char text[64];
      std::snprintf(text, sizeof text, "R %a", in.ReadReal());
      return text;
    }
    case TReadOp::SkipLine:
      in.SkipLine();
      return "S";
    case TReadOp::SeekEof:
      return in.SeekEof() ? "Eof" : "NotEof";
    case TReadOp::AtEnd:
      return in.AtEnd() ? "End" : "NotEnd";
    case TReadOp::ReadLine:
      return "L [" + in.ReadLine() + "]";
    case TReadOp::ReadLineView:
      return "V [" + std::string(in.ReadLineView()) + "]";
    case TReadOp::CountRecords:
      return "C " + std::to_string(in.CountRecords());
    case TReadOp::Rewind:
      in.Rewind();
      return "W";
    }
  } catch (const EInOutError& e) {
    return std::string("error ") + e.what() + " in " + e.Path();
  }
  return "?";
}

} // namespace orvane::testing
