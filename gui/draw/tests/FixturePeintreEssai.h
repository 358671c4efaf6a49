// A test fixture drawing on the painter stand-in: the library shop the
// painters come from, and the journal of what a function draws on a
// recording painter. The back end and the temporary painter are put back
// after each test.
#pragma once
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <functional>
#include <string>

#include "base/abi/IPeintre.h"
#include "base/runtime/DLLExecution.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/ApiPeintreEssai.h"
#include "host/services/HostServices.h"

namespace kvessai {

class CFixturePeintre : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_api.pfnSetRendu && m_api.pfnJournal && m_api.pfnImage) << dlerror();
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::LibShop();
    }
    void TearDown() override {
        CInfoDessin::s_DetruitPeintreTemp();
        if (m_api.pfnSetRendu) m_api.pfnSetRendu(-1);
        CInformationDLL::ms_piLibShop = m_piShopAvant;
    }
    // The journal of what fn draws on a recording painter over a w x h image.
    static std::string sJournalDessin(int w, int h, const std::function<void(CInfoDessin&)>& fn) {
        m_api.pfnSetRendu(1);
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        CInfoDessin clInfo(&image);
        IPeintre* pi = clInfo.piGetPeintreNoRef(nullptr);
        if (!pi) return "no painter";
        fn(clInfo);
        return m_api.pfnJournal(pi);
    }

    static inline CApiPeintre m_api;
    ILibShop* m_piShopAvant = nullptr;
};

}  // namespace kvessai
