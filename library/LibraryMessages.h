// Every text that the filter library shows the user, in one place.
#pragma once

namespace LibraryMessages {

// Loading the library.
inline constexpr const char* kFileNotFound =
    "The following filter file does not exist or could not be found due to a file system error: ";
// Adjacent literals join with nothing between them, so each piece but the last ends in a blank:
// without the one after "filter", the text would read "filterlibrary file".
inline constexpr const char* kMainFileFailed = "There was a problem loading the main filter "
                                               "library file. Vorlane will attempt to load the "
                                               "backup files in order.";
// This promises that the main file stays as it is until a filter is edited, so a change to when
// the library is stored has to keep that true or change the text.
inline constexpr const char* kLoadedFromBackup =
    "Vorlane was able to successfully load your filters from a backup file. Vorlane will not "
    "save this backup as the main file unless you edit a filter. This gives you a chance to copy "
    "your main file and contact Kelmorn Works. If you do not intend to do this and wish to "
    "continue from the backup, simply edit a filter to force a library save.";
// The text gives an order, default filters first and the preferences folder after, and the code
// that shows it has to keep to it.
inline constexpr const char* kBackupsFailed =
    "The filter library backups could not be loaded. Vorlane will load the default filters and "
    "then open the preferences folder for you. Please immediately make a copy of your filter "
    "files and contact Kelmorn Works.";
// Names likely causes only, since the text has no place for the filter or the error at fault.
inline constexpr const char* kSomeNotImported =
    "Some filters could not be imported due to an error. This is most likely due to invalid "
    "names or categories. It may also be due to an attempt to replace protected filters.";

// Reading and writing filter files.
inline constexpr const char* kLoadingNotice = "Loading Filters...";
inline constexpr const char* kSavingNotice = "Saving Filters...";
inline constexpr const char* kFileDoesNotExist = "The specified file does not exist.";
inline constexpr const char* kCannotLoad =
    "The filters could not be loaded due to a file system error.";
inline constexpr const char* kCannotSave =
    "The filters could not be saved due to a file system error.";
// The ^0 inside the quotes is a mark to be replaced before the text is shown, so a rewording has
// to keep it. The colon leads into what could not be read.
inline constexpr const char* kUnreadFilters = "Some filters in \"^0\" could not be read as stored:";
// Holds only where storing writes unread items back: a library of Alpha and an item Later of
// unknown type, stored after Beta is added, still holds Alpha, Later and Beta.
inline constexpr const char* kUnreadKeptInLibrary =
    "Filters that could not be read are not shown in the library; its file keeps them as they "
    "are.";
// The opposite outcome to the text above: here the unread filters are lost to the result, so the
// two can't stand in for each other.
inline constexpr const char* kUnreadLeftOut = "Filters that could not be read were left out.";

// Editing.
inline constexpr const char* kDeleteReferenced =
    "The filters below are referenced by MultiFilters in your Filter Library. If you delete them "
    "these MultiFilters may not function correctly. Are you sure you want to delete them?";

// Import, export, the shipped filters and the upgrade.
inline constexpr const char* kExportName = "Exported Filters.xml";
inline constexpr const char* kImportCode =
    "Some of the filters to import can run code or act on their own:";
// Cancel is said to drop the whole import, not just the filters that can run code.
inline constexpr const char* kImportCodeQuestion =
    "Import them only if you trust where they come from. Click OK to import the chosen filters, "
    "or Cancel to import nothing.";
// This and the next text are fragments, with a small first letter and no full stop, worded to
// follow the filter they describe.
inline constexpr const char* kCarriesScript = "runs a BASIC script, which can also read web pages";
inline constexpr const char* kHasHotTrigger = "has a hot trigger, which runs it on a key or "
                                              "screen corner";
// The quoted button name has to match the label in the import dialog.
inline constexpr const char* kOriginalsIntro =
    "The original filters that shipped with this version of Vorlane will be displayed in an "
    "import dialog. Select the filters you wish to restore and click \"Replace\" to replace any "
    "modified copies with the originals.";
// One text serves both a missing file and an altered one, so it doesn't tell the user which was
// found.
inline constexpr const char* kOriginalsMissing =
    "The file containing the original filters which shipped with this version of Vorlane could "
    "not be found or was tampered with. Please reinstall Vorlane.";
inline constexpr const char* kUpgradeIntro = "Vorlane will now take a moment to check for upgraded "
                                             "filters and add them to your library.";
// Ends in a blank and without a full stop because the error's details follow directly.
inline constexpr const char* kUpgradeFailed =
    "Vorlane could not upgrade the Original Filters in your Filter Library due to an error ";
inline constexpr const char* kUpgradeModified =
    "Vorlane has new versions of some library filters which you have modified. The upgraded "
    "filters will be displayed in an import dialog. Select the filters you wish to upgrade and "
    "click \"Replace\" to replace the modified copies with the originals.";
// Speaks of "the next dialog", so it has to be shown before the import dialog opens.
inline constexpr const char* kUpgradeModifiedLater =
    "If you do not want to replace your modified copies, you can click Cancel in the next dialog. "
    "You can always add the upgraded filters later by clicking Originals in the Filter Library "
    "window.";
// Two line breaks stand between the parts of a two-part message.
inline constexpr const char* kParagraph = "\n\n";

} // namespace LibraryMessages
