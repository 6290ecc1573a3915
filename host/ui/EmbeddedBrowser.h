#pragma once

namespace tidewell {

// Prepares the display for the embedded browser before the first window exists.
//
// The browser draws through Qt Quick. A window that gets such a child after it was first
// shown switches its surface type late, and on software-rendered displays (Xvfb with Mesa,
// remote desktops, virtual machines) the rest of the window then stays black. So every
// window is given its accelerated surface from the start when OpenGL works; when it does
// not, the browser renders in software instead of crashing.
namespace EmbeddedBrowser {
enum class Rendering
{
    OpenGL,  // windows composed through OpenGL from their first show
    Software // no usable OpenGL: Qt Quick's software renderer, the browser without GPU
};

// Call once, after the application object exists and before any window is created.
Rendering prepare();
// What prepare() chose (OpenGL until it ran).
Rendering rendering();
} // namespace EmbeddedBrowser

} // namespace tidewell
