// Start values of everything about macros: nothing plays, nothing is
// recorded, an empty scrap, no user macros, the default built-in macros.
#pragma once

void InitMacros();
