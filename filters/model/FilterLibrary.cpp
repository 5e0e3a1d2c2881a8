/*
 * Turns the build problem a library reports for a filter into an error naming that filter; an
 * empty problem text lets the caller go on.
 */
#include "filters/model/iFilterLibrary.h"

#include "common/Universals.h"

namespace FilterLibrary {

void CheckBuilt(iFilterLibrary& library, const std::string& name) {
    if (const std::string problem = library.GetBuildProblem(name); !problem.empty())
        Universals::ThrowError("The filter \"" + name +
                               "\" cannot be run: the library could not build it from its "
                               "stored settings. " +
                               problem);
}

} // namespace FilterLibrary
