#pragma once
// Draws recorded inside an open quad batch reach the frame at EndQuadBatch. Drawing that
// does not go through quads (text and boxes) calls this first so it lands on top of the
// quads drawn before it.
void RasterizeRecordedQuads();
