/*
 * Finds places to break text and inserts breaks there by passing buffers to the string library.
 * The exports run inside withYield, whose frame supplies the context and callback that end the
 * argument list. SearchBreaks locks the text and checks the range itself, while the wrap functions
 * check the text out and pass its handle. ComputeBreaks and ComputeSpaceBreaks differ in the
 * export they give to wrapPoints.
 */
#include "core/text/binding/RunemillBreaks.h"

#include "core/text/binding/CheckedOutBlock.h"
#include "core/text/binding/LibraryCall.h"
#include "core/text/binding/YieldFrame.h"
#include "core/text/binding/cExtString.h"
#include "runemill.h"

namespace Runemill {

namespace {

template <class Export>
bool wrapPoints(Export exportFunction, osMemoryBlock& text, int32_t start, int32_t finish,
                int32_t perLine, std::shared_ptr<osMemoryBlock>& breaks, iYieldCallback& filter) {
    // Declared outside the lambda so that the new list outlives the loan and can be adopted once
    // the text is back.
    NewHandle points;
    const bool ok = withYield(filter, [&](YieldFrame& frame) {
        CheckedOutBlock loan(text);
        int32_t values = 0;
        return exportFunction(loan.handle(), start, finish, perLine, points.out(), &values,
                              frame.context(), frame.callback()) != 0;
    });
    // Assigning on success alone lets a caller keep its earlier list after a failed call.
    if (ok)
        breaks = points.adopt();
    return ok;
}

} // namespace

bool SearchBreaks(osMemoryBlock& text, int32_t rangeStart, int32_t rangeEnd,
                  const std::string& leftBreaks, bool leftFlag, const std::string& rightBreaks,
                  bool rightFlag, int32_t& selectionStart, int32_t& selectionEnd, bool& found,
                  iYieldCallback& yieldObject) {
    const cExtString left(leftBreaks, false, true);
    const cExtString right(rightBreaks, false, true);
    RmBool bothFound = 0;
    const bool ok = withYield(yieldObject, [&](YieldFrame& frame) {
        BlockLock lock(text);
        // The range test comes first, so the library gets no address for a range that does not lie
        // in the text.
        return readable(text, rangeStart, rangeEnd) &&
               utf8_FindBreaks(textAddress(lock), rangeStart, rangeEnd, left.GetArrayAddr(),
                               left.GetTextCount(), leftFlag, right.GetArrayAddr(),
                               right.GetTextCount(), rightFlag, &selectionStart, &selectionEnd,
                               &bothFound, frame.context(), frame.callback());
    });
    // Written on failure too: a refused range leaves bothFound at 0 and so clears found.
    found = bothFound != 0;
    return ok;
}

bool ComputeBreaks(osMemoryBlock& text, int32_t start, int32_t finish, int32_t charactersPerLine,
                   std::shared_ptr<osMemoryBlock>& breaks, iYieldCallback& filter) {
    return wrapPoints(utf8_ComputeBreaks, text, start, finish, charactersPerLine, breaks, filter);
}

bool ComputeSpaceBreaks(osMemoryBlock& text, int32_t start, int32_t finish, int32_t bytesPerLine,
                        std::shared_ptr<osMemoryBlock>& breaks, iYieldCallback& filter) {
    return wrapPoints(utf8_ComputeSpaceBreaks, text, start, finish, bytesPerLine, breaks, filter);
}

bool InsertBreaks(osMemoryBlock& text, int32_t start, int32_t finish, int32_t perLine,
                  bool wordWrap, const std::string& breakString, iYieldCallback& filter) {
    // Both exports have the same signature, so one call below serves either kind of wrapping.
    const auto insert = wordWrap ? utf8_InsertSpaceBreaks : utf8_InsertBreaks;
    return withYield(filter, [&](YieldFrame& frame) {
        CheckedOutBlock loan(text);
        // The moved end is not passed on; a caller that needs it must work from the block's new
        // size.
        int32_t newFinish = 0;
        return insert(loan.handle(), start, finish, perLine,
                      reinterpret_cast<const uint8_t*>(breakString.data()),
                      int32_t(breakString.size()), &newFinish, frame.context(),
                      frame.callback()) != 0;
    });
}

} // namespace Runemill
