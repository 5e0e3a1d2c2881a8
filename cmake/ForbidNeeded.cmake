# cmake -DBINARY=<file> -DOBJDUMP=<objdump> -DFORBIDDEN=<regex> -DREQUIRED=<regex> -P ForbidNeeded.cmake
#
# Fails when the binary names a shared library matching FORBIDDEN among the ones the loader must
# load (its NEEDED entries), or names none matching REQUIRED, which shows that the entries were
# read at all.
execute_process(COMMAND ${OBJDUMP} -p ${BINARY} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${OBJDUMP} could not read ${BINARY}")
endif()
string(REGEX MATCHALL "NEEDED +[^\n]+" needed "${headers}")
set(required_found FALSE)
foreach(entry IN LISTS needed)
    string(REGEX REPLACE "NEEDED +" "" library "${entry}")
    if(library MATCHES "${FORBIDDEN}")
        message(FATAL_ERROR "${BINARY} needs ${library}")
    endif()
    if(library MATCHES "${REQUIRED}")
        set(required_found TRUE)
    endif()
endforeach()
if(NOT required_found)
    message(FATAL_ERROR "${BINARY} names no library matching ${REQUIRED}: its entries were not read")
endif()
message(STATUS "${BINARY} needs: ${needed}")
