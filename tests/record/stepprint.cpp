/*
 * Writes one recorded step as a single line of text, the step's kind first and then its values,
 * with no line break at the end. The stream operator hands the step to std::visit, which picks the
 * Printer overload for the kind the variant holds.
 */
#include "stepprint.h"

namespace {

// Stands ahead of Printer because the bodies there find it by ordinary lookup.
std::ostream& operator<<(std::ostream& out, DevicePoint p) { return out << "(" << p.x << "," << p.y << ")"; }

struct Printer {
    std::ostream& out;
    void operator()(const recordop::Begin& s) { out << "Begin " << s.surface; }
    void operator()(const recordop::StartFont& s) { out << "StartFont " << s.face << " " << s.height; }
    void operator()(const recordop::PenWidth& s) { out << "PenWidth " << s.width; }
    void operator()(const recordop::Brush& s) { out << "Brush " << s.color; }
    void operator()(const recordop::FontSize& s) { out << "FontSize " << s.points; }
    void operator()(const recordop::Line& s) { out << "Line " << s.from << " " << s.to; }
    void operator()(const recordop::Fill& s)
    {
        out << "Fill " << s.rect.left << " " << s.rect.top << " " << s.rect.right << " " << s.rect.bottom;
    }
    void operator()(const recordop::Text& s)
    {
        // The quotes make blanks at either end of the text visible; quotes inside it are not
        // escaped.
        out << "Text " << s.at << " " << s.escapement << " '" << std::string(s.text) << "'";
    }
    void operator()(const recordop::CatchUp& s) { out << "CatchUp " << s.count; }
    void operator()(const recordop::Rows& s) { out << "Rows " << s.first << " " << s.end; }
};

} // namespace

std::ostream& operator<<(std::ostream& out, const RecordStep& step)
{
    std::visit(Printer { out }, step);
    return out;
}
