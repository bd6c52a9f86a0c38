#pragma once
// Small value types shared by the forms and controls.

#include <cstdint>

namespace orvane::platform {

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// What a close request does once FormClose has run: caNone keeps the window,
// caHide hides it (a main form ends the program instead), caMinimize
// minimises it. Windows are never destroyed before program end, so caFree
// hides like caHide.
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// The buttons of a window's title bar.
enum TBorderIcon : std::uint8_t {
  biSystemMenu = 1, // the window menu and the close box
  biMinimize = 2,
  biMaximize = 4,
};
using TBorderIcons = std::uint8_t;

enum class TBorderStyle { bsSizeable, bsSingle };

enum TAnchor : std::uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = std::uint8_t;

} // namespace orvane::platform
