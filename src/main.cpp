#include "engine/startup.h"

int main() { StartEngine(); }
