// Makes the Basic Script filter known to the filter factory under its XML type name. Called once
// at start-up, before any XML is read.
#pragma once

void RegisterScriptFilterTypes();
