// The Qt application object is the one process-wide object, in platform/.
struct TApplication {};

TApplication& Application() {
  static TApplication application;
  return application;
}
