// A short render in colour, for the tests of what a view or a file makes of the colours: text in one
// colour on a page of another, reference stripes in a third, and raised runs, so that the two eyes'
// pictures differ.
#pragma once

#include "RenderJob.h"

namespace dovrik {

inline RenderJob colouredJob(ViewMode mode)
{
    RenderJob job;
    job.text = shareText(U"ab#cdef#gh\r\n#RAISED# text");
    RenderSettings& settings = job.settings;
    settings.font.name = "DejaVu Sans";
    settings.font.height = -18;
    settings.font.color = Color::rgb(200, 40, 90);
    settings.pageColor = Color::rgb(240, 230, 140);
    settings.referenceStripes = true;
    settings.stripeColor = Color::rgb(60, 160, 220);
    settings.shift = 3;
    settings.viewMode = mode;
    return job;
}

} // namespace dovrik
