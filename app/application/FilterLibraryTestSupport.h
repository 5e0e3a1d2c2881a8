// An application whose filter library holds two filters, for the tests of Globals' filtering.
#pragma once

#include "app/application/AppTestSupport.h"
#include "app/application/InstalledVorlane.h"
#include "app/prefs/PrefsTestSupport.h"

// Two library filters: a literal replacement and a regular expression, both able to count.
inline constexpr const char* kLibrary = R"(<?xml version="1.0" encoding="UTF-8"?>
<root type="Vorlane Filters" version="1" application="Vorlane" applicationversion="3">
  <filters type="list" version="1" count="2">
    <item0 type="replace text filter" version="1">
      <category type="string" version="1">Tests</category>
      <name type="string" version="1">Cat To Dog</name>
      <findstring type="string" version="1">cat</findstring>
      <replacestring type="string" version="1">dog</replacestring>
    </item0>
    <item1 type="regular expression filter" version="1">
      <category type="string" version="1">Tests</category>
      <name type="string" version="1">Swap Pairs</name>
      <findstring type="string" version="1">(\w+)=(\w+)</findstring>
      <replacestring type="string" version="1">\2=\1</replacestring>
      <simplereplace type="boolean" version="1">false</simplereplace>
    </item1>
  </filters>
</root>
)";

// An application with the library above, or the library file given, open.
struct Library {
    explicit Library(const std::string& text = kLibrary) {
        WriteFile(folders.ProductFolder() / "Vorlane Filters.xml", text);
        app.UseServices({.Reporter = &TestReporter()});
        app.OpenFilterServices();
    }
    // Hands the application the services, with the test reporter.
    void UseServices(AppServices services) {
        services.Reporter = &TestReporter();
        app.UseServices(std::move(services));
    }
    TemporaryUserFolders folders;
    InstalledVorlane app;
};
