#pragma once

#include "platform/ModalSeam.h"

#include <deque>
#include <optional>
#include <string>

// Stands in for the user in window tests: installed while it lives, it answers each modal
// question from a script, checks that the question is exactly the one expected, and fails the
// test for a question nobody expected or an expected one never asked.
class TScriptedModalSeam : public TModalSeam {
public:
    TScriptedModalSeam();
    ~TScriptedModalSeam() override;
    TScriptedModalSeam(const TScriptedModalSeam&) = delete;
    TScriptedModalSeam& operator=(const TScriptedModalSeam&) = delete;

    void ExpectMessage(const TMessageRequest& Expected, TModalResult Answer);
    // Expected, closed with Escape or its title bar instead of a button.
    void ExpectMessageClosed(const TMessageRequest& Expected);
    // The application's error box with exactly Text.
    void ExpectErrorBox(const QString& Text);
    // A plain notice (ShowMessage) with exactly Text.
    void ExpectNotice(const QString& Text);
    // A file dialog of Expected's kind, filter, default extension and options; Answer null cancels.
    void ExpectFileDialog(const TFileRequest& Expected, std::optional<TFileAnswer> Answer);

    // The requests of the file dialogs asked so far, for checks of what they proposed.
    const std::deque<TFileRequest>& FileRequestsAsked() const { return AskedFiles; }
    bool AllAnswered() const { return Script.empty(); }

    TModalResult AskMessage(const TMessageRequest& Request) override;
    std::optional<TFileAnswer> AskFileName(const TFileRequest& Request) override;

private:
    struct TStep {
        std::optional<TMessageRequest> Message;
        TModalResult MessageAnswer = TModalResult::None;
        std::optional<TFileRequest> File;
        std::optional<TFileAnswer> FileAnswer;
    };

    std::deque<TStep> Script;
    std::deque<TFileRequest> AskedFiles;
};

std::string Describe(const TMessageRequest& Request);
