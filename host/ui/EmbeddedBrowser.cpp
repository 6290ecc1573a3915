#include "host/ui/EmbeddedBrowser.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace tidewell {

namespace {
EmbeddedBrowser::Rendering g_rendering = EmbeddedBrowser::Rendering::OpenGL;

bool openGLWorks()
{
    QOpenGLContext context;
    if (!context.create())
        return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return false;
    context.doneCurrent();
    return true;
}
} // namespace

namespace EmbeddedBrowser {
Rendering prepare()
{
    // The offscreen platform (tests) draws everything in memory: nothing to prepare.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return g_rendering;
    if (openGLWorks()) {
        // Read when a window is first created: every top-level window is composed through
        // OpenGL from its first show, so the browser appearing later changes nothing.
        qputenv("QT_WIDGETS_RHI", "1");
        g_rendering = Rendering::OpenGL;
    } else {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + QByteArrayLiteral(" --disable-gpu"));
        g_rendering = Rendering::Software;
    }
    return g_rendering;
}

Rendering rendering()
{
    return g_rendering;
}
} // namespace EmbeddedBrowser

} // namespace tidewell
