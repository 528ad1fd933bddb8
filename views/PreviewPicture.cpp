/*
 * Holds either an outline or a laid-out view and paints areas of it on request. Switching to one
 * drops the other and forgets the painted part, so the next request for visible pixels paints
 * afresh.
 */
#include "PreviewPicture.h"

#include "ViewTable.h"

#include <algorithm>

namespace dovrik {

PreviewPicture::PreviewPicture() = default;

void PreviewPicture::showFrame(QSize size, Color background)
{
    frame_ = Frame{size, background};
    plan_.reset();
    size_ = size;
    painted_ = QRect();
}

void PreviewPicture::layOut(const RenderJob& job)
{
    // The step that can refuse the job comes before the other changes, so a refusal leaves the
    // plan, the size and the painted area as they were.
    plan_ = painter_.layOut(job);
    size_ = plan_->size;
    frame_.reset();
    painted_ = QRect();
}

bool PreviewPicture::leavesThePage() const
{
    return plan_ && std::any_of(plan_->layout.chars.begin(), plan_->layout.chars.end(),
                                [](const PlacedChar& placed) { return placed.level != 0; });
}

QPoint PreviewPicture::textStart() const
{
    return plan_ ? viewRow(plan_->settings.viewMode).view.textStart(plan_->layout.geometry, plan_->settings)
                 : QPoint();
}

PreviewPicture::Part PreviewPicture::part(const QRect& needed, const QRect& wanted)
{
    const QRect view(QPoint(), size_);
    const QRect shown = needed & view;
    if (!shown.isEmpty() && !painted_.contains(shown)) {
        const QRect area = (wanted & view) | shown;
        // Cleared first because painting may throw: the old rectangle would then claim pixels that
        // the painter may no longer hold.
        painted_ = QRect();
        if (plan_)
            painter_.paint(*plan_, area);
        else
            painter_.paintOutline(frame_->size, frame_->background, area);
        painted_ = area;
    }
    return {painter_.painted(), painted_.topLeft()};
}

} // namespace dovrik
