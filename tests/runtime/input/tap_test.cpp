// A press that is over before the next poll must still be seen by that poll, once, on every
// device that has buttons; a button held across polls behaves as before.
#include "input_fixture.h"
#include "runtime/input/key_codes.h"

namespace {

struct ButtonDevice {
  const char* name;
  bool (*init)();
  void (*press)(bool down);
  void (*poll)();
  bool (*held)();
};

const ButtonDevice kDevices[] = {
    {"space bar", [] { return InitKeys() != 0; },
     [](bool down) { InjectKey(key_code::kSpace, down); }, [] { PollKeys(); },
     [] { return KeyHeld(key_code::kSpace) == 0x80; }},
    {"left mouse button", [] { return InitPointer() != 0; },
     [](bool down) { InjectPointerButton(1, down); }, [] { PollPointer(); },
     [] { return PointerButtonHeld(1) == 1; }},
    {"right mouse button", [] { return InitPointer() != 0; },
     [](bool down) { InjectPointerButton(2, down); }, [] { PollPointer(); },
     [] { return PointerButtonHeld(2) == 1; }},
    {"pad button 2", [] { return AttachTestPad() && InitPad(); },
     [](bool down) { InjectPadButton(2, down); }, [] { PollPad(); },
     [] { return PadButtonHeld(2) == 0x80; }},
};

void PrintTo(const ButtonDevice& device, std::ostream* out) { *out << device.name; }

class TapTest : public InputTest, public ::testing::WithParamInterface<ButtonDevice> {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    if (!GetParam().init()) GTEST_SKIP() << GetParam().name << " cannot be opened here";
  }
};

TEST_P(TapTest, APressOverBeforeThePollIsHeldByThatPollOnce) {
  const ButtonDevice& d = GetParam();
  d.press(true);
  d.press(false);
  d.poll();
  EXPECT_TRUE(d.held());
  d.poll();
  EXPECT_FALSE(d.held());

  // Two taps between the same polls still count as one press.
  d.press(true);
  d.press(false);
  d.press(true);
  d.press(false);
  d.poll();
  EXPECT_TRUE(d.held());
  d.poll();
  EXPECT_FALSE(d.held());
}

TEST_P(TapTest, AHeldButtonIsHeldUntilThePollAfterItsRelease) {
  const ButtonDevice& d = GetParam();
  d.press(true);
  for (int i = 0; i < 3; ++i) {
    d.poll();
    EXPECT_TRUE(d.held()) << "poll " << i;
  }
  d.press(false);
  d.poll();
  EXPECT_FALSE(d.held());
  d.poll();
  EXPECT_FALSE(d.held());
}

INSTANTIATE_TEST_SUITE_P(Devices, TapTest, ::testing::ValuesIn(kDevices), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
});

}  // namespace
