#pragma once
// The movement behaviours that UpdateObject dispatches, one small handler each. Handlers
// with an argument act on that object (always currentObject); the others act on the object
// at currentObject or on the player, or write the player's move request.

// World and camera (world_scroll.cpp).
void ApplyWorldScroll(int object);
// The world scroll of objects [from, to) as ApplyWorldScroll gives it, after
// PlanWorldScroll has noted once per frame which objects the scroll moves and by how many
// layers: what decides that (id, stretch, layer) does not change during a frame, so each
// layer pass then touches only the positions.
void PlanWorldScroll();
void ApplyWorldScrollRun(int from, int to);
void WrapLoopH(int object);
void FollowCamera();

// The player and its move request (player_control.cpp).
void ApplyPlayerGravity();
void MovePlayer();
void ReadPad();
void FollowEmuPointer();
void FollowHwPointer();
void AddGravity();
void ApplyScroll();

// Objects moving, growing, fading and turning by their own fields (object_motion.cpp).
void TurnPatrol(int object);
void FadeObject(int object);
void SteerToFollowTarget(int object);
void ApplyMove();
void JitterObject();
void ReturnHome();
void ExpandObject();
void StretchToScreen();
void SinkToMiddle();
void FlickerTransparency();
void DecayTouchRotate(int object);
void SpinObject(int object);
