#include "platform/Application.h"
#include "ui/Vornic.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication Application(argc, argv);
    TApplication::SetTitle(QStringLiteral("Gralith 1.01"));
    TfVornic fVornic;
    fVornic.show();
    return QApplication::exec();
}
