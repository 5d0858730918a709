#pragma once
// The Qt application of the fuzz targets that draw with Qt: headless, made once in
// LLVMFuzzerInitialize and kept for the life of the process.

#include <QGuiApplication>

// `App` is QGuiApplication, or QApplication for a target that makes widgets.
template <class App = QGuiApplication> inline void startFuzzApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps the reference to argc.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = { name, nullptr };
    static App* app = new App(argc, argv);
    (void)app;
}
