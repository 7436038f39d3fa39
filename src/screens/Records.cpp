// The records screen: the ten best games, each row a button that watches the game again, with
// an export button beside it.
#include <string>

#include "conf/ButtonConfig.h"
#include "manager/DailyRanking.h"
#include "manager/RecordsManager.h"
#include "screens/BackButton.h"
#include "screens/Labels.h"
#include "screens/Palette.h"
#include "screens/Screens.h"
#include "screens/Widgets.h"

namespace screens {

using manager::RecordsManager;
using platform::Ref;

// Builds each widget once and stores its address in the manager's fields, so that the manager can
// reach it later. Texts that depend on the games or on the current view start empty here, while
// fixed wording comes from keyed texts.
void BuildRecords(platform::World& world) {
    platform::Object& canvas = MakeCanvas(world);
    auto& records = canvas.AddComponent<RecordsManager>();
    // The click handlers copy this Ref, not the local reference, and ask it for the manager at
    // each click. When get() gives null, the click does nothing.
    Ref<RecordsManager> controller = &records;
    MakeImage(world, canvas, "background", {0, 0}, {720, 1440}, palette::kWhite, kBackdrop);
    // Where the day's ranking is offered, its switch stands beside the title.
    const bool ranking = manager::DailyRanking(world).offered();
    // With the ranking offered, the title spans x -340 to 40 and the switch, 300 wide at 195,
    // starts at 45, so they stand side by side. Without it the title is centred and 650 wide.
    MakeKeyedText(world, canvas, "recordsTitle", {ranking ? -150.0f : 0.0f, 610},
                  {ranking ? 380.0f : 650.0f, 100}, "records", platform::TextRole::Title,
                  palette::kTitle)
        .bold = true;
    platform::Button& today = MakeButton(
        world, canvas, "recordsToday", {195, 610}, {300, 110}, conf::ButtonConfig::RANKING_TODAY,
        [controller](const std::string&) {
            if (RecordsManager* target = controller.get()) {
                target->SwitchView();
            }
        },
        "btn_today_wide");
    // The label is a child of the button, so its position counts from the button's centre: 50 to
    // the right and 2 up.
    records.todayLabel = &MakeText(world, today.object(), "recordsTodayLabel", {50, 2}, {190, 80},
                                   "", platform::TextRole::Heading, palette::kText);
    records.todayLabel->bold = true;
    // The switch is built even when no ranking is offered and is then only made inactive, so
    // todayLabel and todayButton are set in both cases.
    today.object().SetActive(ranking);
    records.todayButton = &today.object();
    records.hintText =
        &MakeKeyedText(world, canvas, "recordsHint", {0, 525}, {650, 60}, "recordsHint",
                       platform::TextRole::Caption, palette::kSoftText);

    // A row: rank, score, the day and time it ended, the daily mark and, inside its right end,
    // its export button. The rank has room for "10.".
    constexpr float kTop = 450;
    // Rows are 88 high, which leaves a gap of 4 between them. Row 0 stands at 450 and the tenth at
    // 450 - 92 * 9 = -378, with its lower edge at -422, above the status text whose top is at
    // -438.
    constexpr float kPitch = 92;
    for (int i = 0; i < RecordsManager::kRows; ++i) {
        // Object names count from 1 but the manager's rows from 0: a click on "recordRow1" calls
        // Watch(0).
        const std::string n = std::to_string(i + 1);
        const float y = kTop - kPitch * static_cast<float>(i);
        // A reference into the manager's own table, so the assignments below fill the manager's
        // row and not a copy.
        RecordsManager::Row& row = records.rows[static_cast<std::size_t>(i)];
        // The handler copies i, since the loop variable changes and is gone by the time of a
        // click.
        platform::Button& backdrop = MakeButton(
            world, canvas, "recordRow" + n, {0, y}, {680, 88}, conf::ButtonConfig::WATCH,
            [controller, i](const std::string&) {
                if (RecordsManager* target = controller.get()) {
                    target->Watch(i);
                }
            },
            "record_row");
        platform::Object& parent = backdrop.object();
        row.row = &parent;
        struct Cell {
            const char* name;
            // Pointer to the member of Row that receives this cell's text, so that one loop can
            // fill three different fields.
            Ref<platform::Text> RecordsManager::Row::*field;
            float x;
            float width;
            platform::TextRole role;
            platform::TextAlign align;
            platform::Color ink;
        };
        // Positions count from the row's centre. Rank covers x -332 to -244, score -240 to -80 and
        // date -70 to 150, so a changed width must still clear its neighbours, the daily mark from
        // 154 to 250 and the export button from 250.
        for (const Cell& cell : {
                 Cell{"recordRank", &RecordsManager::Row::rank, -288, 88,
                      platform::TextRole::Figure, platform::TextAlign::Left, palette::kSoftText},
                 Cell{"recordScore", &RecordsManager::Row::score, -160, 160,
                      platform::TextRole::Figure, platform::TextAlign::Right, palette::kText},
                 Cell{"recordDate", &RecordsManager::Row::date, 40, 220,
                      platform::TextRole::Caption, platform::TextAlign::Centre, palette::kDimText},
             }) {
            platform::Text& text = MakeText(world, parent, cell.name + n, {cell.x, 0},
                                            {cell.width, 70}, "", cell.role, cell.ink);
            text.align = cell.align;
            // Makes rank and score bold and leaves the date, a Caption, in normal weight.
            text.bold = cell.role == platform::TextRole::Figure;
            row.*cell.field = &text;
        }
        // The mark of a daily game, in the player's language; the manager shows it on those.
        platform::Text& daily =
            MakeKeyedText(world, parent, "recordDaily" + n, {202, 0}, {96, 70}, "dailyMark",
                          platform::TextRole::Caption, palette::kGold);
        daily.enabled = false;
        row.daily = &daily;
        // The row keeps the button's object rather than its Button component. It reaches x 338
        // within a row that ends at 340.
        row.exportButton =
            &MakeButton(
                 world, parent, "recordExport" + n, {294, 0}, {88, 88}, conf::ButtonConfig::EXPORT,
                 [controller, i](const std::string&) {
                     if (RecordsManager* target = controller.get()) {
                         target->Export(i);
                     }
                 },
                 "btn_export")
                 .object();
    }

    platform::Text& empty =
        MakeKeyedText(world, canvas, "recordsEmpty", {0, 250}, {600, 120}, "recordsEmpty",
                      platform::TextRole::Body, palette::kSoftText);
    // Starts hidden, because the table and this text share the same place on the screen.
    empty.enabled = false;
    records.emptyText = &empty;
    // Below the table, clear of Back: the exported file's name.
    platform::Text& status = MakeText(world, canvas, "recordsStatus", {0, -468}, {675, 60}, "",
                                      platform::TextRole::Caption, palette::kText);
    status.enabled = false;
    records.statusText = &status;
    // Names the statistics screen, whose records button leads here.
    MakeBackButton(world, canvas, "Stats");
}

}  // namespace screens
