/*
 * Keeps one title for the whole program and shows errors in a stop box under it, those that escape
 * a handler run by RunGuarded included.
 */
#include "platform/Application.h"

#include "core/Exception.h"
#include "core/ProgramVersion.h"
#include "core/RunErrors.h"
#include "platform/ModalSeam.h"

#include <new>

QString TApplication::ProgramTitle() { return QStringLiteral("Gralith ") + QLatin1String(ProgramVersion); }

// Made on first use; the title is empty until SetTitle has run.
QString& TApplication::TitleText() {
    static QString Text;
    return Text;
}

const QString& TApplication::Title() { return TitleText(); }

void TApplication::SetTitle(const QString& NewTitle) { TitleText() = NewTitle; }

void TApplication::ShowErrorBox(const QString& Message) {
    const QString Text = Message.endsWith(QLatin1Char('.')) ? Message : Message + QLatin1Char('.');
    ModalSeam().AskMessage({Text, Title(), TMessageIcon::Stop, {TModalResult::OK}});
}

void TApplication::RunGuarded(const std::function<void()>& Handler) {
    // std::bad_alloc has to come before std::exception, its base, which would otherwise catch it
    // and show the library's own text.
    try {
        Handler();
    } catch (const Exception& Error) {
        ShowErrorBox(QString::fromStdString(Error.Message()));
    } catch (const std::bad_alloc&) {
        ShowErrorBox(QString::fromStdString(EOutOfMemory().Message()));
    } catch (const std::exception& Error) {
        ShowErrorBox(QString::fromLocal8Bit(Error.what()));
    }
}
