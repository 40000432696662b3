#pragma once
// The read-only hex view (HexEditor): offset, hexadecimal and character
// columns of the file dropped on it. Only the rows on screen are read, at
// paint time, through HexFile's small window, so a file of any size opens at
// once and scrolls in the same memory. A double click empties the view.
#include "editor/hex/core/hexfile.h"

#include <QAbstractScrollArea>
#include <memory>

namespace hex::ui {

class HexView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit HexView(QWidget* parent = nullptr);
    ~HexView() override;

    // Shows the file from its start. An empty file is not taken: false, and
    // the view keeps what it showed. Throws base::IoError when it cannot be
    // opened (the view keeps what it showed then too).
    bool load(const QString& path);
    void clear();
    bool isEmpty() const { return !file_; }
    QString path() const;
    uint64_t fileSize() const;
    // The file for a job on another thread (a twin of the shown one); null when empty.
    std::unique_ptr<HexFile> twinFile() const;

    // The marked bytes (the caret is their start); scrolled into view.
    void select(uint64_t offset, uint64_t length);
    uint64_t selectionStart() const { return selStart_; }
    uint64_t selectionLength() const { return selLength_; }

    uint64_t topRow() const { return topRow_; }
    int visibleRows() const;
    // Scrolls so `row` is the top row (clamped to the last full page).
    void scrollToRow(uint64_t row);

signals:
    // Local files dropped on the view, in the drop's order.
    void filesDropped(const QStringList& paths);
    void selectionChanged();
    void fileChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    uint64_t lastTopRow() const;
    void updateScrollBars();
    int charWidth() const;
    int lineHeight() const;
    int hexX() const;
    int charsX() const;
    std::optional<uint64_t> byteAt(const QPoint& pos) const;

    std::unique_ptr<HexFile> file_;
    uint64_t topRow_ = 0;
    uint64_t selStart_ = 0;
    uint64_t selLength_ = 0;
    int digits_ = 8;
    bool syncingScrollBar_ = false;
};

}  // namespace hex::ui
