#pragma once
// Numbered text files read and written line by line, through a 4096-byte buffer.
// Names may use "\" and any letter case; see path_resolve.h.
#include <string>

void InitFileTable();
int OpenTextForRead(int file, const std::string& name);   // handle / non-zero, 0 on failure
int CreateTextFile(int file, const std::string& name);    // handle / non-zero, 0 on failure
std::string ReadTextLine(int file);                       // "" at end of file
int WriteTextLine(int file, const std::string& text);     // text + "\r\n"; bytes handed over
int AtEndOfFile(int file);                                // non-zero when no byte is left
void CloseTextFile(int file);
int FileIsOpen(int file);
void CloseAllFiles();
std::string CurrentDirectoryPath();                       // always ends in "\"
