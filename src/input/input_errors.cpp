/*
 * Forwards error texts to a replaceable hook, whose own result is dropped.
 */
#include "input/input_errors.h"

int16_t (*InputErrorReporter)(const char* text) = nullptr;

int16_t ReportInputError(const char* text)
{
    if (InputErrorReporter != nullptr)
        InputErrorReporter(text);
    return 0;
}
