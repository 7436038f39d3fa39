#pragma once

#include <array>
#include <string>
#include <vector>

#include "manager/GameRecord.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"

namespace manager {

// The records screen: the ten best games with their dates, read when the screen starts. A tap
// on a row watches that game again; the row's export button hands it to the player as a replay
// file.
class RecordsManager : public platform::Component {
public:
    static constexpr int kRows = 10;

    // The widgets of one row of the table.
    struct Row {
        platform::Ref<platform::Object> row;  // the row's backdrop, which takes the tap
        platform::Ref<platform::Text> rank;
        platform::Ref<platform::Text> score;
        platform::Ref<platform::Text> date;
        platform::Ref<platform::Text> daily;
    };
    std::array<Row, kRows> rows;
    // Shown instead of the rows while no game has ended.
    platform::Ref<platform::Text> emptyText;
    // What the last export did.
    platform::Ref<platform::Text> statusText;

    void Start() override;
    void OnApplicationPause(bool paused) override;

    // Watches the game of the row (0 is the best) on the replay screen.
    void Watch(int row);
    // Hands the game of the row to the player as a replay file, and says where it went.
    void Export(int row);

    const std::vector<GameRecord>& shown() const { return records_; }

    // "YYYY-MM-DD HH:MM" of a moment in UTC seconds.
    static std::string DateText(std::int64_t utcSeconds);
    // The name an exported game's file takes: its day, time and score.
    static std::string ExportName(const GameRecord& record);

private:
    std::vector<GameRecord> records_;
};

}  // namespace manager
