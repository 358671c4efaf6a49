// The fixture shared by the JSON tests: the host's locale service and string
// allocator as the module's, every buffer given back by the end; helpers to
// make values and to read JSON back with python3.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "base/testing/PeerTool.h"
#include "xml/testing/FixtureServicesXML.h"

class CFixtureJSON : public CFixtureServicesXML {};

// python3's reading of a JSON text, written back in its canonical form
// (sorted keys are not used: member order matters), or "ERROR: ...".
inline std::string sRelitPython(const std::string& sJSON) {
    std::string out;
    if (!bPeerPythonEntree("import sys, json\n"
                           "try:\n"
                           "    v = json.loads(sys.stdin.buffer.read().decode('utf-8'))\n"
                           "    print(json.dumps(v, ensure_ascii=True))\n"
                           "except Exception as e:\n"
                           "    print('ERROR:', e)\n",
                           sJSON, out)) {
        return "ERROR: python3";
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}
