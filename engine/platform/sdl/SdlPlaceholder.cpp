// Placeholder so the backend library has a source while the backend is written.
namespace engine {}
