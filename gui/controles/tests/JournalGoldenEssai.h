// Compares a painter journal with a reference file of this area's golden
// folder (tests/golden); KV_ECRIT_GOLDEN=1 writes the journal as the new
// reference instead.
#pragma once
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <cstdlib>
#include <string>

namespace kvessaicontroles {

inline void CompareJournalGolden(const std::string& sJournal, const char* pszFichier) {
    const std::string sChemin = std::string(KV_GOLDEN_CONTROLES_PATH) + "/" + pszFichier;
    const char* pszEcrit = std::getenv("KV_ECRIT_GOLDEN");
    QFile f(QString::fromStdString(sChemin));
    if (pszEcrit && std::string(pszEcrit) == "1") {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sJournal.data(), static_cast<qint64>(sJournal.size()));
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << sChemin;
    EXPECT_EQ(sJournal, f.readAll().toStdString());
}

}  // namespace kvessaicontroles
