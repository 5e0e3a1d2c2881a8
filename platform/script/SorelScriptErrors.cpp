/*
 * Turns a compiler error number into its message by a linear search of a constant table.
 * ScriptCompileError fetches its text here when it is built, so the numbers must agree with the
 * values of ScriptCompileErrors. The table also holds numbers that the enum lacks, such as 4 and
 * 42.
 */
#include "platform/script/SorelScriptErrors.h"

#include <array>
#include <utility>

namespace {

// The size has to match the entries. Too small does not compile; too large would add pairs of 0
// and a null pointer, and looking up 0 would then build a string from null. The numbers jump from
// 35 to 40.
const std::array<std::pair<int32_t, const char*>, 38> kMessages = {{
    {1, "Syntax does not make sense."},
    {2, "Type mismatch."},
    {3, "Select Case does not support that type of expression."},
    {4, "The compiler is not implemented (obsolete)."},
    {5, "The parser's internal stack has overflowed."},
    {6, "Too many parameters for this function."},
    {7, "Not enough parameters for this function call."},
    {8, "Wrong number of parameters for this function call."},
    {9, "Parameters are incompatible with this function."},
    {10, "Assignment of an incompatible data type."},
    {11, "Undefined identifier."},
    {12, "Undefined operator."},
    {13, "Logic operations require Boolean operands."},
    {14, "Array bounds must be integers."},
    {15, "Can't call a non-function."},
    {16, "Can't get an element from something that isn't an array."},
    {17, "Not enough subscripts for this array's dimensions."},
    {18, "Too many subscripts for this array's dimensions."},
    {19, "Can't assign an entire array."},
    {20, "Can't use an entire array in an expression."},
    {21, "Can't pass an expression as a ByRef parameter."},
    {22, "Duplicate identifier."},
    {23, "The backend code generator failed."},
    {24, "Ambiguous call to overloaded method."},
    {25, "Multiple inheritance is not allowed."},
    {26, "Cannot create an instance of an interface."},
    {27, "Cannot implement a class as though it were an interface."},
    {28, "Cannot inherit from something that is not a class."},
    {29, "This class does not fully implement the specified interface."},
    {30, "Event handlers cannot live outside of a class."},
    {31, "It is not legal to ignore the result of a function call."},
    {32, "Can't use \"Self\" keyword outside of a class."},
    {33, "Can't use \"Me\" keyword outside of a class."},
    {34, "Can't return a value from a Sub."},
    {35, "An exception object required here."},
    {40, "Destructors can't have parameters."},
    {41, "Can't use \"Super\" keyword outside of a class."},
    {42, "Can't use \"Super\" keyword in a class that has no parent."},
}};

} // namespace

std::string GetSorelScriptErrorMessage(int32_t number) {
    for (const auto& [n, message] : kMessages)
        if (n == number)
            return message;
    // Reached by numbers without an entry: 36 lies in the gap, matches nothing and gives an empty
    // string.
    return {};
}
