#pragma once

#include "platform/ModalSeam.h"
#include "ui/Vornic.h"

#include <functional>
#include <stdexcept>
#include <string>

// Answers the window's questions in place of a user: the open dialog picks one path, and a message
// box, which opening a good map never shows, is answered OK and counted.
class TPathAnsweringSeam : public TModalSeam {
public:
    explicit TPathAnsweringSeam(const std::string& MapPath);

    TModalResult AskMessage(const TMessageRequest& Request) override;
    std::optional<TFileAnswer> AskFileName(const TFileRequest& Request) override;

    int MessagesAsked() const { return Messages; }

private:
    QString Path;
    int Messages = 0;
};

// Presses Load in Window and picks Path; throws unless the map opens without a message.
void openMapInWindow(TfVornic& Window, const std::string& Path);

// Window's control named Name; throws when it has none.
template <typename Control> Control& findControl(const TfVornic& Window, const char* Name) {
    auto* Found = Window.findChild<Control*>(QString::fromLatin1(Name));
    if (Found == nullptr)
        throw std::runtime_error(std::string("the window has no control named ") + Name);
    return *Found;
}

// Runs Program (which sets up and runs the benchmarks) inside an application object on the offscreen
// platform, unless another platform is asked for; what escapes is reported under ProgramName.
int runWindowBench(int ArgumentCount, char** Arguments, const char* ProgramName,
                   const std::function<int(int, char**)>& Program);
