// The view of the splitter: the caption frame of its style with the
// control's caption (greyed with the control), then the handle image in the
// frame's inner rectangle.
#pragma once

#include "gui/champ/VueChamp_QT.h"

class CInfoDessin;

class CVueChampSplitter : public CVueChamp_QT {
public:
    explicit CVueChampSplitter(CChamp* pclChamp);

    bool vbAffichageQT() override { return false; }
    // The caption frame is drawn with the client area.
    void vDessinNonClient(const CInfoDessin&) override {}
    void vDessinClientAt(const CInfoDessin& clDessin) override;
};
