#pragma once
#include <functional>
#include <vector>

// Which visual every status type shows on its card, and the changes that make the visuals
// present match the statuses present. A visual is one (container, tag) child of the card.
class StatusVisualTable {
public:
    // Containers 0-2 are the card's own, 3 and 4 the effect layer's per-hero nodes; the slime
    // marks live in the scene's node layer.
    enum Container { kNodeLayer = -1 };
    enum Special { kPlain = 0, kCrossLink, kLinkLine, kEndBurst, kSlime, kDragonFire };
    // A removed visual fades out under this tag offset, so a fresh one can be added at once.
    static const int kRetagOffset = 999999;

    struct Row {
        int types[2];  // 0 terminates; types sharing a visual share a row
        int container;
        int tag;  // for slime marks: base of slot + 10 x side + base
        int special;
    };
    static const std::vector<Row>& rows();
    static const Row* rowForType(int type);

    enum Op { kAdd, kRemove, kRestart, kStopEmitting };
    struct Change {
        Op op;
        const Row* row;
        int container;
        int tag;
        bool operator==(const Change&) const = default;
    };
    // present(container, tag): the visual is there. Active(container, tag): a dragon fire
    // particle still emits. Changes come in table order; an unchanged list gives none.
    static std::vector<Change> plan(const std::vector<int>& types, int side, int slot,
                                    const std::function<bool(int, int)>& present,
                                    const std::function<bool(int, int)>& active);
    static int tagOf(const Row& row, int side, int slot);
};
