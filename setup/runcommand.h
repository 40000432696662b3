#pragma once
// Starting what the finish page asks for, and restarting the computer.
#include <string>
#include <vector>

// RunCommandLine without waiting: an address opens in its program; a file with
// an execute bit starts with the folder it is in as working folder (the rest of
// the command line split into its arguments); any other file opens in its
// program. No shell takes part. Errors are ignored.
void RunCommandLine(const std::string& commandLine);

// Opens an address in its program; starts a file with an execute bit with its
// arguments in its own folder; opens any other existing file in its program.
void openTarget(const std::string& target, const std::vector<std::string>& arguments);

// Asks the login manager to restart (it may ask for authorisation), else systemctl.
void restartComputer();
