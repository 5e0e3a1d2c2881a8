/*
 * Runs the SQL list box against a real SQLite database in memory, so that reloads, edits,
 * insertions and deletions are checked both in the rows and in the stored records. Each test
 * builds its own fixture with four records whose IDs and labels are in different orders, which
 * tells a lookup by ID from one by position. Changes made by plain SQL next to the list play the
 * part of other users of the database. Most tests first call ResetTable, since the fixture sets
 * the queries but loads no rows.
 */
#include "ui/lists/cSqlListBox.h"

#include "ui/lists/ListBoxExt.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// An in-memory database with Items(ID, Label, Note, Size) and a list of four columns over it.
struct Fixture {
    // Qt finds connections by name, and adding one under a used name replaces it. The fixture's
    // address keeps the names of living fixtures apart.
    QString connection = QStringLiteral("list-%1").arg(quintptr(this));
    cSqlListBox list;

    Fixture() {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", connection);
        database.setDatabaseName(":memory:");
        EXPECT_TRUE(database.open());
        run("create table Items (ID integer primary key, Label text, Note text, Size text)");
        // The IDs follow the order of insertion: d 1, a 2, c 3, b 4. Sorted by label, rows 0 to 3
        // therefore hold the IDs 2, 4, 3, 1.
        for (const char* label : {"d", "a", "c", "b"})
            run(QStringLiteral("insert into Items (Label, Note, Size) values ('%1', 'n', '1')")
                    .arg(label));
        list.SetMultipleSelection(true);
        list.setColumnCount(4);
        list.sqlDataSource = database;
        list.sqlTableQuery = "select ID, Label, Note, Size from Items order by Label";
        list.sqlRowQuery = "select ID, Label, Note, Size from Items where ID = ^0";
    }
    // The list's handle must go before removeDatabase, which expects that no handle to the
    // connection is left in use.
    ~Fixture() {
        list.ClearQuery(true);
        QSqlDatabase::removeDatabase(connection);
    }
    void run(const QString& sql) {
        QSqlQuery query(QSqlDatabase::database(connection));
        EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
    }
    QString labels() const { return ListBoxExt::GetItemsByColumn(list, 1).join(""); }
};

} // namespace

// Renaming c to e moves ID 3 from row 2 to row 3, behind ID 1. The selection follows the IDs, and
// they are read back in row order as 1, 3.
TEST(cSqlListBox, ReloadKeepsTheSelectionById) {
    Fixture f;
    QSignalSpy changes(&f.list, &cSqlListBox::TableChange);
    EXPECT_TRUE(f.list.ResetTable());
    EXPECT_EQ(f.labels(), "abcd");
    EXPECT_EQ(f.list.GetIds(), (QStringList{"2", "4", "3", "1"}));
    f.list.SelectByIds({"3", "1"});
    f.run("update Items set Label = 'e' where ID = 3");
    EXPECT_TRUE(f.list.ResetTable());
    EXPECT_EQ(f.labels(), "abde");
    EXPECT_EQ(f.list.GetSelectedIds(), (QStringList{"1", "3"}));
    EXPECT_EQ(changes.count(), 2);

    // A reload that finds nothing keeps the IDs for the next reload that finds rows.
    f.run("create table Saved as select * from Items");
    f.run("delete from Items");
    EXPECT_FALSE(f.list.ResetTable());
    EXPECT_EQ(f.list.rowCount(), 0);
    EXPECT_EQ(changes.count(), 2);
    f.run("insert into Items select * from Saved");
    // The failed reload had captured 1 and 3 while the rows were still there; this one starts with
    // an empty list and so does not overwrite them.
    EXPECT_TRUE(f.list.ResetTable());
    EXPECT_EQ(f.list.GetSelectedIds(), (QStringList{"1", "3"}));
}

TEST(cSqlListBox, ReloadWithoutQueryOrDatabaseChangesNothing) {
    Fixture f;
    f.list.ResetTable();
    // An empty query is noticed before any row is deleted, so the four rows remain.
    f.list.sqlTableQuery.clear();
    EXPECT_FALSE(f.list.ResetTable());
    EXPECT_EQ(f.list.rowCount(), 4);
    f.list.ClearQuery(false);
    EXPECT_EQ(f.list.rowCount(), 0);
    EXPECT_TRUE(f.list.sqlDataSource.has_value());
}

TEST(cSqlListBox, TheIdIsABoundParameter) {
    Fixture f;
    f.list.ResetTable();
    // Both places of ^0 must receive the ID, as one left unbound would not find the record
    // properly.
    f.list.sqlRowQuery = "select ID, Label, Note, Size from Items where ID = ^0 or ID = ^0";
    f.run("update Items set Label = 'z' where ID = 2");
    EXPECT_TRUE(f.list.LoadRow(QString("2")));
    EXPECT_EQ(ListBoxExt::Cell(f.list, 0, 1), "z");
    // An ID that would change the statement if it were spliced in finds nothing.
    ListBoxExt::SetCell(f.list, 1, 0, "0 or 1=1");
    EXPECT_FALSE(f.list.LoadRow(1));
    EXPECT_FALSE(f.list.LoadRow(QString("99")));
    EXPECT_EQ(f.list.GetIndexOfID("99"), -1);
    EXPECT_EQ(f.list.GetSelectedId(), "");
}

TEST(cSqlListBox, TabWalksTheEditableColumnsOfOneRow) {
    struct Case {
        int32_t column;
        bool shift;
        int32_t next;
    } cases[] = {{3, false, 1}, {1, true, 3}, {2, false, 1}, {2, true, 1}, {1, false, 3}};
    Fixture f;
    f.list.ResetTable();
    f.list.EditableCells = {1, 3};
    f.list.show();
    for (const auto& c : cases) {
        EXPECT_TRUE(f.list.Event_CellKeyDown(0, c.column, "\t", c.shift));
        EXPECT_EQ(f.list.currentRow(), 0);
        EXPECT_EQ(f.list.currentColumn(), c.next) << c.column << " " << c.shift;
        EXPECT_EQ(f.list.EditingRow(), 0);
    }
    QStringList keys;
    f.list.CellKeyDown = [&](int32_t, int32_t, const QString& key) {
        keys << key;
        // The owner's false is passed on as not consumed, which leaves the key to the editor.
        return false;
    };
    EXPECT_FALSE(f.list.Event_CellKeyDown(0, 1, "x", false));
    EXPECT_EQ(keys, QStringList{"x"});
}

TEST(cSqlListBox, EditingWritesTheEditedCellsByIdUnlessTheOwnerCancels) {
    Fixture f;
    f.list.ResetTable();
    f.list.EditableCells = {1};
    f.list.show();
    // Column -1 stands for no particular column and becomes the first editable one. Row 0 holds a,
    // whose ID is 2.
    f.list.EditCell(0, -1);
    EXPECT_EQ(f.list.currentColumn(), 1);
    // Setting the cell takes the place of typing, as EditCellSave reads its text from there.
    ListBoxExt::SetCell(f.list, 0, 1, "it's new");
    f.list.sqlRowStore = [](SqlRecord&, int32_t) { return true; };
    EXPECT_FALSE(f.list.EditCellSave());
    EXPECT_EQ(f.list.EditingRow(), 0) << "a refused save keeps the edit";
    f.list.sqlRowStore = nullptr;
    EXPECT_TRUE(f.list.EditCellSave());
    EXPECT_EQ(f.list.EditingRow(), -1);
    // Asks the database itself, since the cell would show the new text even if nothing had been
    // stored.
    QSqlQuery check(QSqlDatabase::database(f.connection));
    check.exec("select Label from Items where ID = 2");
    check.next();
    EXPECT_EQ(check.value(0).toString(), "it's new");
    f.list.AllowEdit = false;
    f.list.EditCell(1, 1);
    EXPECT_EQ(f.list.EditingRow(), -1);
}

TEST(cSqlListBox, AFailedDeletionStopsTheRest) {
    Fixture f;
    // The trigger makes SQLite refuse to delete b. Rows are tried from the last up, so row 3 goes,
    // row 1 fails and row 0 is not reached.
    f.run("create trigger Keep before delete on Items when old.Label = 'b' "
          "begin select raise(abort, 'kept'); end");
    f.list.ResetTable();                               // a b c d
    ListBoxExt::SetSelectedIndexes(f.list, {0, 1, 3}); // a, b, d
    EXPECT_FALSE(f.list.DeleteSelected());
    EXPECT_EQ(f.labels(), "abc") << "d went before b failed; a was never tried";
    ListBoxExt::ClearSelection(f.list);
    EXPECT_TRUE(f.list.DeleteSelected()) << "nothing selected";
    // Row 2 is c by now, as d is gone.
    EXPECT_TRUE(f.list.DeleteByIndex(2));
    EXPECT_EQ(f.labels(), "ab");
    f.list.AllowDelete = false;
    EXPECT_FALSE(f.list.DeleteByIndex(0));
}

TEST(cSqlListBox, InsertingARecord) {
    Fixture f;
    f.list.ResetTable();
    f.list.sqlLastIDQuery = "select max(ID) from Items";
    // With neither sqlRowInsert nor sqlInsertRow there is no way to create a record, so the call
    // fails before a row is added.
    EXPECT_FALSE(f.list.NewRecord(false, false)) << "no insert statement and no owner";
    EXPECT_EQ(f.list.rowCount(), 4);
    f.list.sqlRowInsert = "insert into Items (Label) values ('new')";
    EXPECT_TRUE(f.list.InsertRecord(99, true, true)) << "past the end appends";
    // SQLite gives the new record the largest ID plus 1, here 4 + 1, and position 99 is cut to the
    // row count 4.
    EXPECT_EQ(ListBoxExt::Cell(f.list, 4, 0), "5");
    EXPECT_EQ(ListBoxExt::Cell(f.list, 4, 1), "new");
    EXPECT_EQ(f.list.EditingRow(), -1) << "no editable columns: no edit";
}
