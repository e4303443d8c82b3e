#pragma once
// Fonts as the text drawing finds them.
#include "runtime/draw/font_face.h"

// The font behind a number or handle, or nullptr.
FontFace* FindFont(int font);
// The font every drawing pass starts with (and the system font, -1): a bold sans face
// with a 16-pixel cell. nullptr only when no face at all can be opened.
FontFace* DefaultFont();
// The default font's face, sized so that its capitals stand capHeight rows high: the
// panels' text on a screen larger than the default cell suits. Kept until another size is
// asked for; nullptr only when no face can be opened.
FontFace* ReadableFont(int capHeight);
