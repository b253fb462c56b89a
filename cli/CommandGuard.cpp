/*
 * Turns an exception that leaves the command into an error message and Failed; otherwise the
 * command's own outcome is passed on.
 */
#include "cli/CommandGuard.h"

#include "core/Exception.h"

#include <exception>

TExitCode RunGuarded(const TConsole& Console, const std::function<TExitCode()>& Command) {
    try {
        return Command();
    } catch (const Exception& Error) {
        Console.Fail(Error.Message());
    } catch (const std::exception& Error) {
        Console.Fail(Error.what());
    }
    return TExitCode::Failed;
}
