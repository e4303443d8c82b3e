#pragma once
// The PC keyboard scan codes (set-1 make codes; keys sent with an extended prefix get 0x80
// added) of the keys the program tests by name. KeyHeld and KeyLetGo take these.

namespace key_code {
inline constexpr int kEscape = 0x01;
inline constexpr int kDigit2 = 0x03;
inline constexpr int kBackspace = 0x0E;
inline constexpr int kTab = 0x0F;
inline constexpr int kReturn = 0x1C;
inline constexpr int kLeftShift = 0x2A;
inline constexpr int kRightShift = 0x36;
inline constexpr int kLeftAlt = 0x38;
inline constexpr int kSpace = 0x39;
inline constexpr int kF1 = 0x3B;
inline constexpr int kF2 = 0x3C;
inline constexpr int kF3 = 0x3D;
inline constexpr int kF4 = 0x3E;
inline constexpr int kF5 = 0x3F;
inline constexpr int kF6 = 0x40;
inline constexpr int kF7 = 0x41;
inline constexpr int kF8 = 0x42;
inline constexpr int kF9 = 0x43;
inline constexpr int kScrollLock = 0x46;
inline constexpr int kF11 = 0x57;
inline constexpr int kPause = 0xC5;
inline constexpr int kUp = 0xC8;
inline constexpr int kPageUp = 0xC9;
inline constexpr int kLeft = 0xCB;
inline constexpr int kRight = 0xCD;
inline constexpr int kDown = 0xD0;
inline constexpr int kPageDown = 0xD1;
inline constexpr int kDelete = 0xD3;

// The letters, by the key that bears them on a US keyboard.
inline constexpr int kA = 0x1E, kB = 0x30, kC = 0x2E, kD = 0x20, kE = 0x12, kF = 0x21, kG = 0x22,
                     kH = 0x23, kI = 0x17, kJ = 0x24, kK = 0x25, kL = 0x26, kM = 0x32, kN = 0x31,
                     kO = 0x18, kP = 0x19, kQ = 0x10, kR = 0x13, kS = 0x1F, kT = 0x14, kU = 0x16,
                     kV = 0x2F, kW = 0x11, kX = 0x2D, kY = 0x15, kZ = 0x2C;

// The numeric keypad.
inline constexpr int kKeypad0 = 0x52, kKeypad1 = 0x4F, kKeypad2 = 0x50, kKeypad3 = 0x51,
                     kKeypad4 = 0x4B, kKeypad5 = 0x4C, kKeypad6 = 0x4D, kKeypad7 = 0x47,
                     kKeypad8 = 0x48, kKeypad9 = 0x49, kKeypadPoint = 0x53, kKeypadDivide = 0xB5,
                     kKeypadEnter = 0x9C;
}  // namespace key_code
