// The Basic Script filter: runs that end cleanly, at a compile or run-time error, by the
// controller or by reaching themselves again; its stored form, copies and registration.
#include "filters/model/cFilterFactory.h"
#include "filters/script/ScriptFilterTypes.h"
#include "filters/script/ScriptRunChain.h"
#include "filters/script/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(BasicScript, AnEmptyScriptChangesNothing) {
    auto filter = scriptFilter("Empty", "");
    RecordingReporter reporter;
    // The numbers after the text are start, finish and cursor; start and finish differ so that a
    // mix-up of the two would show.
    const ScriptRun run = applyScript(*filter, "abc", 1, 2, 1, reporter);
    EXPECT_EQ(run.Text, "abc");
    EXPECT_EQ(run.Start, 1);
    EXPECT_EQ(run.Finish, 2);
    EXPECT_EQ(run.Cursor, 1);
    // Comparing the whole list also proves that the run makes no further reporter calls, such as
    // progress steps, between the set-up and the clearing.
    EXPECT_EQ(reporter.calls, (std::vector<std::string>{
                                  "setup 0 0 Processing Basic Script Filter: Empty", "clear"}));
}

TEST(BasicScript, ErrorsFailTheRunWithTheEngineMessageAndLine) {
    FakeScriptServices host;
    const struct {
        const char* script;
        const char* line;
    } cases[] = {
        {"InsertString(\"x\", 0, 0)\nDim i As Integer = \"no\"", "line 2: "},
        {"InsertString(\"x\", 0, 0)\nDim a(1) As Integer\na(9) = 1\nInsertString(\"y\", 0, 0)",
         "line 3: "},
    };
    for (const auto& c : cases) {
        auto filter = scriptFilter("Failing", c.script);
        try {
            applyScript(*filter, "abc", 0, 3, 2);
            // Reached only when the run returns normally. It records the failure without leaving
            // the loop, so the other case is still tried.
            ADD_FAILURE() << c.script << " ended without an error";
        } catch (const RuntimeException& error) {
            const std::string message = error.Message();
            EXPECT_EQ(
                message.rfind("The script of \"Failing\" failed at " + std::string(c.line), 0), 0u)
                << message;
            // The engine's own words follow.
            EXPECT_GT(message.size(), message.find(c.line) + std::strlen(c.line)) << message;
        }
    }
    // The exception is the only report of the error; no box was shown in addition.
    EXPECT_TRUE(host.Messages.empty());
}

TEST(BasicScript, AScriptThatLoopsForeverIsStoppedByTheController) {
    const struct {
        const char* script;
        // A stop at the engine's own yield ends the script like a run-time error, so that the
        // caller keeps its text; a script that asks and ends by itself ends cleanly.
        bool raises;
    } cases[] = {{"While True\nWend", true},
                 {"While ProgressStep(1)\nWend", false},
                 {"Do\nLoop Until Not YieldTime()", false}};
    for (const auto& c : cases) {
        auto filter = scriptFilter("Forever", c.script);
        StoppingController controller(3);
        filter->SetController(&controller);
        if (c.raises)
            EXPECT_THROW(applyScript(*filter, "abc", 0, 3), RuntimeException) << c.script;
        else
            EXPECT_EQ(applyScript(*filter, "abc", 0, 3).Text, "abc") << c.script;
        // EXPECT_THROW accepts a RuntimeException of whatever cause, so this check ties the end of
        // the loop to the controller's stop.
        EXPECT_TRUE(controller.stopped()) << c.script;
    }
}

TEST(BasicScript, AScriptThatAppliesItselfEndsWithTheCircularReferenceError) {
    FakeScriptServices host;
    FakeFilterLibrary library;
    // Uses both forms of FilterApply, one on a range and one on a text. The first call must
    // already raise the error: were it to return, the script could go on to change the text or
    // print a message, and the checks below look for both.
    const char* script = "Dim s, f As Integer\nf = 3\n"
                         "If FilterApply(\"%s\", s, f) Then InsertString(\"x\", 0, 0)\n"
                         "Print FilterApply(\"%s\", \"t\")";
    // Puts the target's name in place of both "%s" marks and adds the filter to the library. The
    // loop searches from the start each time until no mark is left, so a target that itself
    // contained "%s" would keep it running forever.
    const auto calling = [&](const std::string& name, const std::string& target) {
        std::string text = script;
        for (size_t at; (at = text.find("%s")) != std::string::npos;)
            text.replace(at, 2, target);
        auto filter = scriptFilter(name, text);
        library.AddFilter(filter);
        return filter;
    };
    // The script asks for "self" while the filter is called "Self", so the run comes back to
    // itself only if names are matched without regard to letter case.
    const auto self = calling("Self", "self");
    calling("Ping", "Pong");
    // Taken before Pong is added, while Ping is still the last entry of the library.
    const auto ping = library.Filters.back();
    calling("Pong", "Ping");

    // Self returns to itself in one step, Ping only through Pong, so both the direct and the
    // indirect circle are covered.
    for (const auto& start : {self, std::static_pointer_cast<cQNFBasicScript>(ping)}) {
        const auto block = textBlock("abc");
        int32_t begin = 0, finish = 3, cursor = 0;
        try {
            // The run starts from a clone, so the outermost filter is a different object from the
            // library entry that the scripts find by name. The temporary reporter lives until the
            // end of the whole statement and so outlasts Apply.
            start->Clone()->Apply(*block, begin, finish, cursor,
                                  *std::make_unique<RecordingReporter>());
            ADD_FAILURE() << start->GetName() << " ran";
        } catch (const CircularReferenceError& error) {
            EXPECT_NE(std::string(error.what()).find("circular reference"), std::string::npos);
        }
        // The error passes through the outer script before its InsertString, which leaves the text
        // as it was.
        EXPECT_EQ(textOf(*block), "abc") << start->GetName();
    }
    EXPECT_TRUE(host.Messages.empty());
}

// Levels 0 to kMaxNesting make kMaxNesting + 1 filters. Their names all differ, so the error can
// come only from the depth and not from a repeated filter; it has the same type in both cases.
TEST(BasicScript, NestingIsLimited) {
    FakeFilterLibrary library;
    // Each level applies the next by name; the chain is longer than the limit allows.
    for (size_t level = 0; level <= ScriptRunChain::kMaxNesting; ++level)
        library.AddFilter(scriptFilter(std::string("L").append(std::to_string(level)),
                                       "Dim s, f As Integer\nIf FilterApply(\"L" +
                                           std::to_string(level + 1) + "\", s, f) Then s = 1"));
    const auto block = textBlock("abc");
    int32_t begin = 0, finish = 3, cursor = 0;
    RecordingReporter reporter;
    EXPECT_THROW(library.Filters.front()->Apply(*block, begin, finish, cursor, reporter),
                 CircularReferenceError);
}

TEST(BasicScript, StoredFormAndCopies) {
    // The comma expression registers the types once for this test. TypeAndCapabilities has a flag
    // of its own, so registration runs twice when both tests run in one process and has to allow
    // that.
    static const bool registered = (RegisterScriptFilterTypes(), true);
    (void)registered;
    // The script holds what an XML form could easily change: markup characters, a CR LF line break
    // and a two-byte UTF-8 letter.
    auto filter = scriptFilter("Stored", "Print \"<&>\"\r\nInsertString(\"\xC3\xA9\", 0, 0)");
    filter->FilterType = 7;
    // Set to true so that the false in the stored and cloned copies shows that the selection flag
    // is not carried over.
    filter->HasSelection = true;
    const auto back = RoundTrip(filter).ObjectAs<cQNFBasicScript>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetScript(), filter->GetScript());
    EXPECT_EQ(back->FilterType, 7);
    EXPECT_FALSE(back->HasSelection);

    const auto clone = std::static_pointer_cast<cQNFBasicScript>(filter->Clone());
    EXPECT_EQ(clone->GetScript(), filter->GetScript());
    EXPECT_EQ(clone->FilterType, 7);
    EXPECT_FALSE(clone->HasSelection);

    // Elements of another type, or missing, leave the fields as they were.
    const std::string stored = WriteValue(filter);
    std::string wrongTypes = stored;
    const auto typed = wrongTypes.find("<filtertype type=\"integer\" version=\"1\">7<");
    ASSERT_NE(typed, std::string::npos);
    // Only the type in the opening tag changes; the value 7 and the closing tag stay, so the XML
    // remains well formed and just the type is wrong.
    wrongTypes.replace(typed, std::strlen("<filtertype type=\"integer\" version=\"1\">7<"),
                       "<filtertype type=\"string\" version=\"1\">7<");
    const auto script = wrongTypes.find("<script ");
    const auto scriptEnd = wrongTypes.find("</script>");
    ASSERT_NE(script, std::string::npos);
    // Removes the whole element, closing tag included, to stand for a missing one.
    wrongTypes.erase(script, scriptEnd + std::strlen("</script>") - script);
    const auto read = ReadValue(wrongTypes).ObjectAs<cQNFBasicScript>();
    ASSERT_TRUE(read);
    // Both fields keep the values of a new filter, while the name is still read: one unusable
    // element does not stop the reading of the others.
    EXPECT_EQ(read->FilterType, 0);
    EXPECT_EQ(read->GetScript(), "");
    EXPECT_EQ(read->GetName(), "Stored");

    // The using-declarations make CopyTo callable from the test. The target is a filter but not a
    // script filter, and the copy must refuse it with an exception.
    struct Other : cQNFilter {
        using cQNFilter::CopyTo;
    } other;
    struct Exposed : cQNFBasicScript {
        using cQNFBasicScript::CopyTo;
    } source;
    EXPECT_THROW(source.CopyTo(other), RuntimeException);
}

TEST(BasicScript, TypeAndCapabilities) {
    static const bool registered = (RegisterScriptFilterTypes(), true);
    (void)registered;
    const auto made = cFilterFactory::NewFilterByType(11);
    ASSERT_TRUE(std::dynamic_pointer_cast<cQNFBasicScript>(made));
    EXPECT_EQ(made->GetXmlType(), "basic script filter");
    EXPECT_EQ(made->GetXmlVersion(), 1);
    EXPECT_EQ(made->GetUserType(), "BASIC Script");
    EXPECT_TRUE(made->IsEditable() && made->IsPublicFilter() && made->CanFilter());
    EXPECT_FALSE(made->CanCount() || made->CanSearch() || made->CanExtract());
    // The name is written with capitals although GetXmlType gives it in lower case, so the factory
    // has to find it regardless of letter case.
    EXPECT_TRUE(std::dynamic_pointer_cast<cQNFBasicScript>(
        cFilterFactory().CreateInstance("Basic Script Filter").ObjectAs<cQNFilter>()));
}

} // namespace
