// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/page_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdlib>
#include <memory>

#include "platform/qpainter_canvas.h"

namespace kestrova::platform {

namespace {

// Without a login session (a container, a cron job) there is no runtime
// directory; Qt then makes its own private one, but warns on stderr each run.
// Make the same directory quietly, so a command's stderr carries only its own
// messages.
void ensure_runtime_directory() {
  // A value already in the environment is kept, even an empty one.
  if (std::getenv("XDG_RUNTIME_DIR")) return;
  const std::string path = "/tmp/runtime-" + std::to_string(getuid());
  mkdir(path.c_str(), 0700);
  struct stat status {};
  if (stat(path.c_str(), &status) == 0 && status.st_uid == getuid() &&
      (status.st_mode & 0777) == 0700)
    setenv("XDG_RUNTIME_DIR", path.c_str(), 0);
}

}  // namespace

// An application object that already exists is used as it is, so the desktop program is
// unaffected. Otherwise the environment has to be prepared before the object is constructed,
// because Qt chooses its platform plugin in the constructor.
void ensure_gui_application() {
  if (QCoreApplication::instance()) return;
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ensure_runtime_directory();
  // QGuiApplication keeps references to argc and argv, so they must live as long as the
  // application does; locals would be gone after this call.
  static int argc = 1;
  static char name[] = "kestrova";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QGuiApplication> application =
      std::make_unique<QGuiApplication>(argc, argv);
}

std::string render_png(int width, int height, const std::function<void(Canvas&)>& draw,
                       std::string& bytes) {
  ensure_gui_application();
  // Each failure returns before the assignment to bytes, so the caller's string changes only on
  // success.
  if (width <= 0 || height <= 0) return "image size must be positive";
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return "image of that size cannot be made";
  // A new QImage has uninitialised pixels, so the ground must be filled before anything is drawn.
  image.fill(Qt::white);
  {
    // The inner scope ends the painter before the image is encoded.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QPainterCanvas canvas(painter, width, height);
    draw(canvas);
  }
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return "the image cannot be encoded as PNG";
  bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
  return {};
}

std::string render_pdf(PageOrientation orientation, int page_count, const PageDrawer& draw,
                       std::string& bytes, double margin_inch) {
  ensure_gui_application();
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  {
    // The writer and painter live in this scope, so both are gone before the buffer's bytes are
    // copied out.
    QPdfWriter writer(&buffer);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::Letter),
        orientation == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(72 * margin_inch, 72 * margin_inch, 72 * margin_inch, 72 * margin_inch),
        QPageLayout::Point));
    writer.setCreator("Kestrova Inductor Designer");
    QPainter painter;
    if (!painter.begin(&writer)) return "the PDF cannot be started";
    for (int page = 0; page < page_count; ++page) {
      // Starting the painter opens the first page, so a new one is needed only from the second on;
      // otherwise the document would begin with a blank page.
      if (page > 0) writer.newPage();
      PaperCanvas canvas(painter, writer);
      draw(canvas, page);
    }
    // The painter is ended explicitly, not left to its destructor, because that completes the
    // document and its result can be tested.
    if (!painter.end() || data.isEmpty()) return "the PDF cannot be finished";
  }
  bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
  return {};
}

}  // namespace kestrova::platform
