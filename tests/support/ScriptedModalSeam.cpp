/*
 * Plays a queue of expected questions against the ones the application asks. The Expect methods
 * append steps; AskMessage and AskFileName take them from the front, compare and return the stored
 * answer. Order therefore matters across both kinds of question, and mismatches are reported as
 * test failures while the caller still gets an answer.
 */
#include "tests/support/ScriptedModalSeam.h"

#include "platform/Application.h"

#include <gtest/gtest.h>

namespace {

std::string IconName(TMessageIcon Icon) {
    switch (Icon) {
    case TMessageIcon::Information:
        return "information";
    case TMessageIcon::Warning:
        return "warning";
    case TMessageIcon::Stop:
        return "stop";
    case TMessageIcon::Question:
        return "question";
    case TMessageIcon::None:
        break;
    }
    return "none";
}

// Spells out line breaks, so that a description stays on one line and "\r\n" can be told from
// "\n".
std::string Visible(const QString& Text) {
    std::string Shown;
    for (const char Byte : Text.toStdString()) {
        if (Byte == '\r')
            Shown += "\\r";
        else if (Byte == '\n')
            Shown += "\\n";
        else
            Shown += Byte;
    }
    return Shown;
}

} // namespace

// AskMessage compares these descriptions instead of the requests, so whatever must match has to
// appear here. Buttons are listed in order, as numbers.
std::string Describe(const TMessageRequest& Request) {
    std::string Text = "[" + Visible(Request.Caption) + "] \"" + Visible(Request.Text) + "\" icon " +
                       IconName(Request.Icon) + ", buttons";
    for (const TModalResult Button : Request.Buttons)
        Text += " " + std::to_string(static_cast<int>(Button));
    return Text;
}

TScriptedModalSeam::TScriptedModalSeam() { InstallModalSeam(this); }

TScriptedModalSeam::~TScriptedModalSeam() {
    InstallModalSeam(nullptr);
    // Steps still queued were never asked, and they fail the test here.
    EXPECT_TRUE(Script.empty()) << Script.size() << " expected question(s) never asked";
}

void TScriptedModalSeam::ExpectMessage(const TMessageRequest& Expected, TModalResult Answer) {
    // A step holds either Message or File; the empty one tells the Ask methods which kind of
    // question it is.
    Script.push_back({Expected, Answer, std::nullopt, std::nullopt});
}

void TScriptedModalSeam::ExpectMessageClosed(const TMessageRequest& Expected) {
    ExpectMessage(Expected, ClosedResultOf(Expected.Buttons));
}

void TScriptedModalSeam::ExpectErrorBox(const QString& Text) {
    ExpectMessage({Text, QStringLiteral("Gralith 1.01"), TMessageIcon::Stop, {TModalResult::OK}}, TModalResult::OK);
}

void TScriptedModalSeam::ExpectNotice(const QString& Text) {
    ExpectMessage({Text, QStringLiteral("Gralith 1.01"), TMessageIcon::None, {TModalResult::OK}}, TModalResult::OK);
}

void TScriptedModalSeam::ExpectFileDialog(const TFileRequest& Expected, std::optional<TFileAnswer> Answer) {
    Script.push_back({std::nullopt, TModalResult::None, Expected, std::move(Answer)});
}

TModalResult TScriptedModalSeam::AskMessage(const TMessageRequest& Request) {
    // A question of the wrong kind leaves the step in the queue, so it can still be matched later
    // or be reported by the destructor.
    if (Script.empty() || !Script.front().Message) {
        ADD_FAILURE() << "Unexpected message box: " << Describe(Request);
        return TModalResult::Cancel;
    }
    // Copied, because pop_front destroys the queued step. The step is used up even when the
    // descriptions differ.
    const TStep Step = Script.front();
    Script.pop_front();
    EXPECT_EQ(Describe(Request), Describe(*Step.Message));
    return Step.MessageAnswer;
}

std::optional<TFileAnswer> TScriptedModalSeam::AskFileName(const TFileRequest& Request) {
    // Recorded before the script is checked, so unexpected dialogs are kept too.
    AskedFiles.push_back(Request);
    if (Script.empty() || !Script.front().File) {
        ADD_FAILURE() << "Unexpected file dialog with filter " << Request.Filter.toStdString();
        return std::nullopt;
    }
    const TStep Step = Script.front();
    Script.pop_front();
    // Only these four fields are compared; a test can check the others through FileRequestsAsked.
    EXPECT_EQ(Request.Kind, Step.File->Kind);
    EXPECT_EQ(Request.Filter.toStdString(), Step.File->Filter.toStdString());
    EXPECT_EQ(Request.DefaultExt.toStdString(), Step.File->DefaultExt.toStdString());
    EXPECT_EQ(Request.Options, Step.File->Options);
    return Step.FileAnswer;
}
