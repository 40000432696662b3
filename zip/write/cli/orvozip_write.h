#pragma once
// The writing commands of orvo-zip ("add" and "sfx"). argv[1] is the command.
namespace orvo::zip::cli {

extern const char* const kWriteHelp;
// True when argv[1] names one of these commands.
bool isWriteCommand(int argc, char** argv);
int runWriteCommand(int argc, char** argv);

}  // namespace orvo::zip::cli
