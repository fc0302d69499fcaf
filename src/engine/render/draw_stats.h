#pragma once

namespace engine {

struct DrawStats {
    int drawCalls = 0;
    int triangles = 0;
    /// These smooth the edges. Each costs about as much as a triangle.
    int lines = 0;
};

/// What was drawn, the interface included, since the Renderer last began a frame.
DrawStats& FrameDrawStats();

}  // namespace engine
