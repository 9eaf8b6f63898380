// The entry of the desktop program: opens the main window and runs its event
// loop until the window closes. The program takes no command-line arguments.
#include <QApplication>

#include "gui/app.h"
#include "gui/gui.h"

int main(int argc, char** argv) {
    (void)argc;
    int qt_argc = 1;  // the program's own name only: no options reach Qt
    QApplication application(qt_argc, argv);
    nimbrel::gui::install_dutch_translations();  // English texts where it is missing
    int exit_code = 0;
    {
        nimbrel::gui::App app;
        exit_code = QApplication::exec();
    }
    return nimbrel::gui::end_program(exit_code);
}
