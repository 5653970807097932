#pragma once

#include "base/services/toolmgr.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "tests/support/managerfixture.h"
#include "ui/documentwindow/kdwindowmangager.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

// The document manager's services, a shown document area and its window
// manager registered for the program, for one test function. Documents
// added here are listed with the manager and hold one reference of the
// test, so they outlive their windows until the fixture ends. Main thread.
class WindowFixture : public cartmgrtest::ManagerFixture
{
public:
    WindowFixture()
    {
        area = std::make_unique<QMdiArea>();
        area->resize(1200, 900);
        manager = new KDWindowMangager(area.get(), area.get());
        ToolMgr::SetWinMgr(manager);
        area->show();
    }

    ~WindowFixture()
    {
        ToolMgr::SetWinMgr(nullptr);
        // Windows give their documents back while the manager still lists them.
        area.reset();
    }

    // Every table of the document but the system keys made visible, with a
    // text column 10 when it has no column, so cells can be addressed.
    KivCartella* add(const DocumentBuilder& builder)
    {
        std::unique_ptr<KivCartella> documento = builder.build();
        if (!documento)
            return nullptr;
        for (KDTabDati* tabella : documento->GetTabDatiList(false, true)) {
            tabella->SetVisibile(tabella->GetId() != KivCartella::IdTabellaSysKey);
            if (!tabella->ExistColonna(10))
                tabella->AppendColonna(
                    TipoColonna(QStringLiteral("F10"), 10, TipoDefCampo(TVC_TESTO), 300));
        }
        KivCartella* cartella = documento.release();
        mgr->AddKivCartella(cartella);
        cartella->ReferenceAdd();
        return cartella;
    }

    static QMdiSubWindow* frame(KivDataWindow* window)
    {
        return window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
    }

    std::unique_ptr<QMdiArea> area;
    KDWindowMangager* manager = nullptr;
};
