#include <QApplication>
#include <QMessageBox>

// Until the window is built, the program says so and ends.
int main(int argc, char* argv[]) {
    QApplication Application(argc, argv);
    QMessageBox::information(nullptr, QStringLiteral("Gralith 1.01"),
                             QStringLiteral("The Gralith window is not built yet. This version holds the map "
                                            "model and its tests; run \"make test\" to see them pass."));
    return 0;
}
