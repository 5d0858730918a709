/*
 * Merges two step streams, the band's own and its group's, into one ordered run of visitor calls.
 * The own stream leads: a CatchUp in it says how many group operations to read before going on,
 * and when it ends the rest of the group's follow. Each stream keeps its own drawing state, while
 * both share the number of the surface last begun. The visitor can stop the reading between steps
 * through enough().
 */
#include "bandreading.h"

#include "stepdecoder.h"

#include <limits>
#include <stdexcept>

namespace {

// What the steps of one run have set so far.
struct RunState {
    PageRecord::State wanted;
    // Stays true for the band's own run, where a Rows step throws; in the group's run each Rows
    // holds until the next.
    bool touches = true; // the group's next operation touches the band read
};

class BandReading {
public:
    BandReading(const PageRecord& record, int band, BandVisitor& visitor)
        : m_band(band)
        , m_groupFirst(band / PageRecord::kGroupBands * PageRecord::kGroupBands)
        , m_visitor(visitor)
        , m_own(record.bandSteps(band))
        , m_group(record.groupSteps(band))
    {
    }

    void read()
    {
        while (!m_visitor.enough()) {
            const std::optional<RecordStep> s = m_own.next();
            if (!s)
                break;
            if (const auto* catchUp = std::get_if<recordop::CatchUp>(&*s))
                readGroup(catchUp->count);
            else if (std::holds_alternative<recordop::Rows>(*s))
                throw std::logic_error("a page record step out of place");
            else
                step(*s, m_ownState);
        }
        readGroup(std::numeric_limits<uint64_t>::max());
    }

private:
    // The group's next `count` operations, those that touch the band handed on.
    void readGroup(uint64_t count)
    {
        // An operation that misses the band uses up the count as well; steps that only set state
        // do not.
        while (!m_visitor.enough() && count > 0) {
            const std::optional<RecordStep> s = m_group.next();
            if (!s)
                return;
            // Rows counts bands from the group's first, end excluded: in a group starting at band
            // 8, first 4 and end 6 cover bands 12 and 13.
            if (const auto* rows = std::get_if<recordop::Rows>(&*s))
                m_groupState.touches
                    = m_band >= m_groupFirst + rows->first && m_band < m_groupFirst + rows->end;
            else if (std::holds_alternative<recordop::CatchUp>(*s))
                throw std::logic_error("a page record step out of place");
            else if (step(*s, m_groupState))
                --count;
        }
    }

    // Takes step `s` of a run in; true for an operation.
    bool step(const RecordStep& s, RunState& run)
    {
        return std::visit([&](const auto& op) { return take(op, run); }, s);
    }

    // Whichever stream reaches a surface first announces it; the other, meeting the same number
    // later, only resets its own state.
    bool take(const recordop::Begin& op, RunState& run)
    {
        if (op.surface != m_surface) { // unless the other run began it already
            m_surface = op.surface;
            m_visitor.begin();
        }
        run.wanted = PageRecord::State {};
        return false;
    }
    static bool take(const recordop::StartFont& op, RunState& run)
    {
        // Also clears the point size, so one set under the previous start font does not carry
        // over.
        run.wanted.font = { op.face, op.height, std::nullopt };
        return false;
    }
    static bool take(const recordop::PenWidth& op, RunState& run)
    {
        run.wanted.penWidth = op.width;
        return false;
    }
    static bool take(const recordop::Brush& op, RunState& run)
    {
        run.wanted.brush = op.color;
        return false;
    }
    static bool take(const recordop::FontSize& op, RunState& run)
    {
        run.wanted.font.points = op.points;
        return false;
    }
    bool take(const recordop::Line& op, RunState& run)
    {
        if (run.touches)
            m_visitor.line(run.wanted, op);
        return true;
    }
    bool take(const recordop::Fill& op, RunState& run)
    {
        if (run.touches)
            m_visitor.fill(run.wanted, op);
        return true;
    }
    bool take(const recordop::Text& op, RunState& run)
    {
        if (run.touches)
            m_visitor.text(run.wanted, op);
        return true;
    }
    // read() and readGroup() handle these two before step(); the overloads exist because
    // std::visit needs one for each kind of step.
    static bool take(const recordop::CatchUp&, RunState&) { return false; }
    static bool take(const recordop::Rows&, RunState&) { return false; }

    int m_band;
    // Rounded down by integer division: if a group had 8 bands, band 13 would give 13 / 8 * 8 = 8.
    int m_groupFirst;
    BandVisitor& m_visitor;
    StepDecoder m_own;
    StepDecoder m_group;
    RunState m_ownState;
    RunState m_groupState;
    uint64_t m_surface = 0; // the last begun; surfaces count from 1
};

} // namespace

void readBand(const PageRecord& record, int band, BandVisitor& visitor)
{
    BandReading(record, band, visitor).read();
}
