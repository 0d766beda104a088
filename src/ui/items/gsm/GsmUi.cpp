/*
 * Registers the GSM presenter and connects its number editing to the session's server call. No
 * recorder backend is given, so the presenter supplies its default.
 */
#include "core/services/session/GsmNumberEdit.h"
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/gsm/GsmPresenter.h"

namespace halvoro {

void registerGsmUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    const ItemSession& session = parts.session;
    table.add(ItemTypes::gsmModule,
              std::make_unique<GsmPresenter>(GsmPresenter::Parts{
                  .context = parts.context,
                  .editNumber =
                      [&session](const std::shared_ptr<Gsm>& gsm, const std::string& number) {
                          editGsmNumber(session.server, session.auth, session.flows, gsm, number);
                      },
                  .showHelp = parts.showHelp}));
}

} // namespace halvoro
