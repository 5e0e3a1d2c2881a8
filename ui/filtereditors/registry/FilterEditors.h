// The editor windows this layer offers the application, by the XML type of the filters they edit.
#pragma once

#include "app/application/EditorMakers.h"

namespace FilterEditors {

EditorMakers Makers();

} // namespace FilterEditors
