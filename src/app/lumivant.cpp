#include "app/main.h"
#include "app/pictures.h"
#include "app/splash.h"
#include "app/termination.h"
#include "platform/enter_clicks_button.h"
#include "platform/guarded_application.h"
#include "platform/program_paths.h"
#include "platform/prompts.h"

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(kProgramName);
    initPictures();
    installModelMessageHook();
    installEnterClicksFocusedButton(app);

    showSplash();
    std::unique_ptr<TfrmMain> mainWindow = createMainWindows();
    // Closing the main window ends the program, also while a splash is still up.
    QObject::connect(mainWindow.get(), &TfrmMain::closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    // "I Don't Agree" or the error box asked to end before the loop started: Qt clears
    // that request when the loop begins, so the loop is not entered at all.
    if (TerminationRequested())
        return 0;
    return QApplication::exec();
}
