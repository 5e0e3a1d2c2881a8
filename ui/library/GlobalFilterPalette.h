// The run's one global filter palette: made hidden at start-up, shown on request, and closed with
// the window layer at the end of the run.
#pragma once

class cGlobalFilterPalette;

namespace GlobalFilterPalette {

// Makes the palette, hidden, unless it exists.
void Create();
// Makes the palette visible above the other windows; nothing before Create.
void Open();
// The palette; null before Create and after Close.
cGlobalFilterPalette* Get();
// Stores what the palette keeps across runs and destroys it.
void Close();

} // namespace GlobalFilterPalette
