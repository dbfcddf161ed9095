// Program entry: installs the crash reporter (unless a debugger watches), runs the game and turns an exception
// that leaves the game loop into a crash report and a failing exit code (a frame that failed inside the loop
// ends the same way, through runApplication).
#include <exception>
#include <string>

#include "app/AppDelegate.h"
#include "engine/services/Application.h"
#include "platform/CrashReporter.h"

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    // A report says how the game was started.
    if (platform::CrashReporter::install())
        platform::CrashReporter::setCrashComment("fornalia" + (commandLine.empty() ? "" : " " + commandLine));
    try {
        return runApplication(commandLine);
    } catch (const std::exception& error) {
        platform::CrashReporter::writeReport(error.what());
    } catch (...) {
        platform::CrashReporter::writeReport("an exception of unknown type");
    }
    return engine::Application::kFailedRunExitCode;
}
