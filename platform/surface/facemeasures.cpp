/*
 * A face is measured once per device type and resolution, at a large em, and the ratio is then
 * served from the thread's table.
 */
#include "facemeasures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHashFunctions>
#include <QPaintDevice>

namespace {

// The em size the face is measured at to relate its cell to its em.
constexpr int kReferenceEm = 1000;

} // namespace

size_t FaceMeasures::KeyHash::operator()(const Key& k) const noexcept
{
    return qHashMulti(0, k.face, k.devType, k.dpiX, k.dpiY);
}

FaceMeasures& FaceMeasures::forThisThread()
{
    thread_local FaceMeasures table;
    return table;
}

double FaceMeasures::cellPerEm(const QString& face, const QPaintDevice& device)
{
    const Key key { face, device.devType(), device.logicalDpiX(), device.logicalDpiY() };
    auto it = m_cellPerEm.find(key);
    if (it == m_cellPerEm.end()) {
        QFont reference(face);
        reference.setPixelSize(kReferenceEm);
        const double cell = QFontMetricsF(reference, &device).height();
        // A cell 1172 high at the 1000 pixel em is kept as 1.172. A height of zero is kept as 1,
        // so that face is not measured again either.
        it = m_cellPerEm.emplace(key, cell > 0 ? cell / kReferenceEm : 1.0).first;
    }
    return it->second;
}
