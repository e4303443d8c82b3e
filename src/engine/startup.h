#pragma once
// The program's entry and its one way out.
[[noreturn]] void StartEngine();
[[noreturn]] void EndProgram();
