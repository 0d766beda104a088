#pragma once

#include "core/model/music/MusicModel.h"
#include "ui/music/library/LibraryList.h"

#include <QWidget>

#include <utility>
#include <vector>

namespace halvoro {

// A search result's card in its wrapper, which knows the record the card stands for and the
// records of its page. In mode `none`, the only one in use, it shows the card alone, with no check
// box. The non-template part, so that a screen or a test reaches the card without knowing the
// record's kind.
class MusicModelCheckBoxBase : public QWidget {
    Q_OBJECT
public:
    QWidget* child() const { return child_; }
    MusicCheckBoxMode mode() const { return mode_; }

protected:
    // Takes `child`.
    MusicModelCheckBoxBase(QWidget* child, MusicCheckBoxMode mode, QWidget* parent);
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* child_;
    MusicCheckBoxMode mode_;
};

template <typename T> class MusicModelCheckBox : public MusicModelCheckBoxBase {
public:
    MusicModelCheckBox(T model, const LibraryList<T>& list, QWidget* child,
                       MusicCheckBoxMode mode = MusicCheckBoxMode::none, QWidget* parent = nullptr)
        : MusicModelCheckBoxBase(child, mode, parent), model_(std::move(model)), list_(list) {}

    const T& model() const { return model_; }
    // Every record of its list loaded so far, in the order shown.
    const std::vector<T>& list() const { return list_.records(); }

private:
    T model_;
    // The list outlives its cells: they are its view's.
    const LibraryList<T>& list_;
};

} // namespace halvoro
