#pragma once

#include "core/services/packages/PackageService.h"
#include "ui/maintenance/packages/PackageScreens.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <memory>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace halvoro {

// "ارسال دیتابیس پکیج": a package's default database prepared and sent to its main board, in
// three stages (preparing, connecting to the board, sending), each shown as nothing, a spinner,
// a tick or, when it cannot go on, a cross with the reason below.
class PackageDatabaseUploaderDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    PackageDatabaseUploaderDialog(PackageScreensParts parts, Json mainBoard,
                                  std::vector<Json> reserved);
    ~PackageDatabaseUploaderDialog() override;
    static PackageDatabaseUploaderDialog* open(QWidget* from, PackageScreensParts parts,
                                               Json mainBoard, std::vector<Json> reserved);

    const PackageUpload& upload() const { return *upload_; }

private:
    void redraw();
    QWidget* stageCard(const char* name, const QString& text, PackageUpload::Stage stage);

    PackageScreensParts parts_;
    std::unique_ptr<PackageUpload> upload_;
    QVBoxLayout* stages_;
    QLabel* failure_;
};

} // namespace halvoro
