/*
 * Checks what two exception types do while they are constructed: each looks up a message by its
 * identifier, carries the result, writes its text to the system's sink and passes it to a callback
 * if one is installed. The flag after the identifier decides whether further arguments are read to
 * fill the text. recordingCallback appends every delivered message to g_delivered, which the
 * fixture clears before each test. The vandu tests install a manager through a shared pointer for
 * the length of a scope, while the pelvar tests fill a static table that stays for the rest of the
 * process.
 */
#include <gtest/gtest.h>

#include <exception>
#include <type_traits>
#include <vector>

#include "vandu_dat_io/pelvar_exception.h"
#include "vandu_dat_io/pelvar_mesg.h"
#include "vandu_engine/vandu_exception.h"
#include "vandu_engine/vandu_mesg.h"
#include "vandu_engine/iges_system.h"
#include "vandu_engine/vandu_shared.h"

namespace {

// A handler for std::exception catches neither type, so a catch clause has to name the type
// itself.
static_assert(!std::is_base_of<std::exception, vandu_Exception>::value, "kept out of std::exception");
static_assert(!std::is_base_of<std::exception, pelvarException>::value, "kept out of std::exception");

std::vector<pelvarMesg> g_delivered;

int recordingCallback(const pelvarMesg& m) {
    g_delivered.push_back(m);
    return 0;
}

KIVOStreamFormatter& sink() { return IGES_System::Instance.getSink(); }

// Installs a translator manager for the test and removes it again.
class InstalledManager {
public:
    // Constructing the manager already delivers message 690 to the callback. The list is therefore
    // cleared last; otherwise the size checks in the tests would count one message too many.
    InstalledManager() : m_manager(recordingCallback) {
        vandu_Shared::m_pMesgMngr = &m_manager;
        g_delivered.clear();
    }
    // The body of a destructor runs before the members are destroyed, so the shared pointer is
    // null again before m_manager goes. WithoutManagerCarriesTheDefaultMessage also depends on
    // this reset.
    ~InstalledManager() { vandu_Shared::m_pMesgMngr = nullptr; }

private:
    vandu_Mesg_Mngr m_manager;
};

// Each test sees only the messages delivered while it runs.
class VanduException : public ::testing::Test {
protected:
    void SetUp() override { g_delivered.clear(); }
};

using PelvarException = VanduException;

TEST_F(VanduException, AbortMessage) {
    InstalledManager installed;
    // The sink is shared by the whole process, so only the difference to this starting count says
    // something about the exception.
    const long lines = sink().lineCount();
    vandu_Exception e(-1, 0);
    EXPECT_EQ(e.GetExcepId(), -1);
    EXPECT_STREQ(e.what(), "User called abort in IGES. Exiting...");
    EXPECT_EQ(e.GetMesg().m_Type, -1);
    EXPECT_EQ(e.GetMesg().m_Layer, 2);
    ASSERT_EQ(g_delivered.size(), 1u);
    EXPECT_EQ(g_delivered[0].m_Type, -1);
    EXPECT_EQ(g_delivered[0].m_Id, -1);
    EXPECT_EQ(sink().lineCount(), lines + 1);
    EXPECT_EQ(sink().lastLine(), "User called abort in IGES. Exiting...");
}

TEST_F(VanduException, ArgumentsAfterTheFlag) {
    InstalledManager installed;
    // Flag 1 makes the constructor read what follows: the string and 130, 0, 25 fill "%s(%d, %d),
    // ID = %d" in this order.
    vandu_Exception e(660, 1, "iges_offset_130", 130, 0, 25);
    EXPECT_EQ(e.GetExcepId(), 660);
    EXPECT_STREQ(e.what(), "Enitity is not supported for conversion. iges_offset_130(130, 0), ID = 25");
    EXPECT_EQ(sink().lastLine(), e.what());
    ASSERT_EQ(g_delivered.size(), 1u);
    EXPECT_EQ(g_delivered[0].m_Type, 1);
}

TEST_F(VanduException, FlagZeroReadsNoArguments) {
    InstalledManager installed;
    // The text keeps its placeholder: there is nothing to fill it with.
    vandu_Exception e(624, 0);
    EXPECT_STREQ(e.what(), "Edge (ID: %d) has no 3D curve");
    EXPECT_EQ(e.GetExcepId(), 624);
    EXPECT_EQ(g_delivered.size(), 1u);
}

TEST_F(VanduException, UnknownIdentifierCarriesTheNotFoundResult) {
    InstalledManager installed;
    vandu_Exception e(4711, 0);
    EXPECT_EQ(e.GetExcepId(), 0);
    EXPECT_EQ(e.GetMesg().m_Type, 2);
    EXPECT_EQ(e.GetMesg().m_Layer, 1);
    EXPECT_STREQ(e.what(), "Uninitialized message");
    // The failed lookup delivers the not-found result once and the report delivers it a second
    // time.
    EXPECT_EQ(g_delivered.size(), 2u);
}

TEST_F(VanduException, WithoutManagerCarriesTheDefaultMessage) {
    // Needs every earlier InstalledManager to be gone; a manager still installed would answer with
    // the abort text.
    ASSERT_EQ(vandu_Shared::m_pMesgMngr, nullptr);
    const long lines = sink().lineCount();
    vandu_Exception e(-1, 0);
    EXPECT_EQ(e.GetExcepId(), 0);
    EXPECT_EQ(e.GetMesg().m_Type, 2);
    // Layer 2 tells this default apart from the not-found result of an installed manager, which
    // has layer 1.
    EXPECT_EQ(e.GetMesg().m_Layer, 2);
    EXPECT_STREQ(e.what(), "Default Message");
    EXPECT_EQ(sink().lineCount(), lines + 1);
    EXPECT_EQ(sink().lastLine(), "Default Message");
    // The arguments are not touched either.
    vandu_Exception withArguments(624, 1, 7);
    EXPECT_STREQ(withArguments.what(), "Default Message");
}

// The exception has to keep its identifier and formatted text beyond the throw expression, since
// both are read in the handler.
TEST_F(VanduException, ThrownAndCaughtByType) {
    InstalledManager installed;
    try {
        throw vandu_Exception(654, 1, 8);
    } catch (const vandu_Exception& e) {
        EXPECT_EQ(e.GetExcepId(), 654);
        EXPECT_STREQ(e.what(), "3D curve created for Edge (ID: 8)");
    }
}

// InitDatMesg needs no guard object: the table is static and a repeated installation leaves the
// first one in place.
TEST_F(PelvarException, FlagZeroWithTheTableInstalled) {
    pelvar_MesgMgr::InitDatMesg(recordingCallback);
    pelvarException e(856, 0);
    EXPECT_EQ(e.GetMesg().m_Type, 1);
    EXPECT_EQ(e.GetMesg().m_Id, 856);
    EXPECT_EQ(e.GetMesg().m_Layer, 1);
    EXPECT_STREQ(e.what(), "Start Section Not Found.");
    // A known identifier is delivered once, by the report alone.
    ASSERT_EQ(g_delivered.size(), 1u);
    EXPECT_EQ(g_delivered[0].m_Id, 856);
    EXPECT_EQ(sink().lastLine(), "Start Section Not Found.");
}

TEST_F(PelvarException, ArgumentsAfterTheFlag) {
    pelvar_MesgMgr::InitDatMesg(recordingCallback);
    pelvarException e(831, 1, 110, 17);
    EXPECT_STREQ(e.what(), "Entity #110 (DE: 17) is not a Curve. Ignored.");
    EXPECT_EQ(pelvar_MesgMgr::GetLastMesgId(), 831);
}

TEST_F(PelvarException, UnknownIdentifierCarriesWarning852) {
    pelvar_MesgMgr::InitDatMesg(recordingCallback);
    pelvarException e(999, 0);
    // The exception carries the identifier of the replacement warning, not the 999 asked for,
    // which survives only in the text. vandu_Exception differs here: it ends with identifier 0.
    EXPECT_EQ(e.GetMesg().m_Id, 852);
    EXPECT_EQ(e.GetMesg().m_Type, 1);
    EXPECT_STREQ(e.what(), "Message not found, id: 999");
}

// Holds only in a process where InitDatMesg has not run yet, because nothing in these tests takes
// the static table away again.
TEST_F(PelvarException, BeforeTheTableIsInstalled) {
    const long lines = sink().lineCount();
    pelvarException silent(856, 0);
    EXPECT_EQ(silent.GetMesg().m_Id, 0);
    EXPECT_EQ(silent.GetMesg().m_Type, 2);
    EXPECT_STREQ(silent.what(), "Uninitialized message");
    // With arguments the report runs even so, on the empty table.
    pelvarException reported(824, 1, 3);
    EXPECT_STREQ(reported.what(), "Uninitialized message");
    // The two exceptions add two lines although the table is empty; with no callback installed,
    // nothing reaches g_delivered.
    EXPECT_EQ(sink().lineCount(), lines + 2);
    EXPECT_TRUE(g_delivered.empty());
}

}  // namespace
